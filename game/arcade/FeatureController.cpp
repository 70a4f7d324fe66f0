/*
 * Shows the content and hides the hint, or the reverse, depending on whether all or any of the
 * watched unlockables are open. Enabling subscribes to their unlock events and evaluates at once,
 * while a later unlock schedules another evaluation for the next frame.
 */
#include "game/arcade/FeatureController.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/arcade/UnlockableController.h"
#include "game/core/ObjectExtensions.h"

bool FeatureController::IsOpen(const UnlockableController* u) {
  return u && u->Unlocked() && u->sceneObject().activeInHierarchy();
}

void FeatureController::Awake() {
  if (content) content->sceneObject().SetActive(false);
}

void FeatureController::OnEnable() {
  for (UnlockableController* u : Watched()) {
    if (!u) continue;
    u->OnUnlock.Add(this, &FeatureController::OnUnlock);
    // Kept so that disabling unsubscribes from these same objects, even if Watched() returns a
    // different set by then.
    subscribed.emplace_back(u);
  }
  UpdateState();
}

void FeatureController::OnDisable() {
  for (const auto& u : subscribed)
    if (u) u->OnUnlock.Remove(this, &FeatureController::OnUnlock);
  subscribed.clear();
}

void FeatureController::Start() { UpdateState(); }

void FeatureController::OnUnlock(engine::Object*, const engine::EventArgs&) { StartRoutine(UpdateNextFrame()); }

engine::Routine FeatureController::UpdateNextFrame() {
  co_await engine::WaitNextFrame{};
  UpdateState();
}

void FeatureController::UpdateState() {
  std::vector<UnlockableController*> watched = Watched();
  // An empty set must stop here: in the "all" case the fold below would stay true and show the
  // content.
  if (!content || watched.empty()) return;
  const bool all = All();
  bool condition = all;
  // The start value is neutral for each mode. For one open and one closed entry, "all" gives true
  // && true && false = false, and "any" gives false || true || false = true.
  for (const UnlockableController* u : watched) condition = all ? condition && IsOpen(u) : condition || IsOpen(u);
  ObjectExtensions::ToggleActive(content->sceneObject(), condition);
  if (hint) ObjectExtensions::ToggleActive(hint->sceneObject(), !condition);
  // The stored result starts as false, so a first evaluation that is also false raises no change.
  if (condition != unlocked) onChange.Invoke();
  unlocked = condition;
}

static engine::TypeRegistration<FeatureController> registration("FeatureController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Required("content", &FeatureController::content);
  t.Field("hint", &FeatureController::hint);
  t.Field("onChange", &FeatureController::onChange);
});
