/*
 * Run picks one of three paths for a piece its caller has already claimed, and each path arranges
 * its own payment through Credit, where the addToCurrency choice takes effect. Collecting and
 * stacking pay when an animation completes, while generating hands the amount to the generator and
 * pays portion by portion.
 */
#include "game/arcade/CollectController.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/arcade/ResourceAnimationExtensions.h"

namespace {
void Credit(bool on, const IdleFramework::CurrencyAmount& amount) {
  if (on && amount.value != 0) amount.AddToCurrency();
}
}  // namespace

bool CollectControllerBase::CanCollectAny() const {
  // Only stacking depends on room: a missing or full stack refuses, while the other two behaviours
  // accept at any time.
  return behaviour != CollectBehaviourType::Stack || (stack && stack->CanFit(1));
}

void CollectControllerBase::TryAddToCurrency(const ResourceController* resource) const {
  if (resource) Credit(addToCurrency, resource->Amount());
}

void CollectControllerBase::DoCollect(ResourceController& resource) {
  auto s = ResourceAnimationExtensions::AnimateCollect(resource, transform());
  s->SetTarget(nullptr);
  engine::Ref<ResourceController> piece = &resource;
  // The amount is cloned now because the piece may be gone when the animation ends; the Ref is
  // then null and only the destroy is skipped, not the credit.
  s->OnComplete([credit = addToCurrency, amount = resource.Amount().Clone(), piece] {
    Credit(credit, amount);
    if (piece) engine::Destroy(&piece->sceneObject());
  });
}

void CollectControllerBase::DoGenerate(ResourceController& resource) {
  if (!generator) {
    engine::Log::Error("[CollectController] " + sceneObject().Path() + " generates pieces but has no generator");
    // Without a generator the amount is paid at once, and the piece is then zeroed so that it
    // cannot be paid a second time.
    Credit(addToCurrency, resource.Amount());
    resource.amount.value = 0;
    return;
  }
  const bool credit = addToCurrency;
  // The first callback pays a portion from the piece that carries it, the second pays an amount
  // reported as lost, so a portion that yields no piece still counts.
  generator->Generate(
      resource.amount, [credit](ResourceController* piece) { if (piece) Credit(credit, piece->Amount()); },
      [credit](const IdleFramework::CurrencyAmount& lost) { Credit(credit, lost); });
}

void CollectControllerBase::DoStack(ResourceController& resource) {
  if (!stack) {
    engine::Log::Error("[CollectController] " + sceneObject().Path() + " stacks pieces but has no stack");
    return;
  }
  auto s = ResourceAnimationExtensions::AnimateMoveToStack(resource, *stack, 0.3f);
  s->SetTarget(nullptr);
  engine::Ref<ResourceController> piece = &resource;
  // The claim is held until landing, so nobody else can claim the piece in flight, and the credit
  // comes before the release.
  s->OnComplete([credit = addToCurrency, amount = resource.Amount().Clone(), piece] {
    Credit(credit, amount);
    // On the pile it may be taken again (by a pay pad, say).
    if (piece) piece->Release();
  });
}

void CollectControllerBase::Run(ResourceController& resource) {
  switch (behaviour) {
    case CollectBehaviourType::Stack: DoStack(resource); break;
    case CollectBehaviourType::Generate: DoGenerate(resource); break;
    case CollectBehaviourType::Collect: DoCollect(resource); break;
  }
}

static engine::TypeRegistration<CollectControllerBase> registration("CollectControllerBase", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("resourceType", &CollectControllerBase::resourceType);
  t.Field("behaviour", &CollectControllerBase::behaviour);
  t.Field("generator", &CollectControllerBase::generator);
  t.Field("stack", &CollectControllerBase::stack);
  t.Field("addToCurrency", &CollectControllerBase::addToCurrency);
});
