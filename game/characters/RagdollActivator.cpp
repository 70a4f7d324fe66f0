#include "game/characters/RagdollActivator.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"

namespace {

// Inactive bones count too: the ragdoll copy is normally hidden at creation,
// and skipping hidden bones on one side only would shift every later pair.
void CollectBones(engine::Transform* root, std::vector<engine::Ref<engine::Transform>>& out) {
  out.clear();
  if (!root) return;
  for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true)) out.emplace_back(t);
}

}  // namespace

void RagdollActivator::Awake() {
  CollectBones(originalBonesRoot.get(), originalBonesTransforms);
  CollectBones(ragdollBonesRoot.get(), ragdollBonesTransforms);
}

void RagdollActivator::ActivateRagdoll(const engine::Vector3& dir, float force) {
  if (!ragdollParent) {
    engine::Log::Warning("RagdollActivator on " + sceneObject().Path() + " has no ragdollParent to switch to");
    return;
  }
  if (ragdollParent->activeSelf()) return;
  onActivateRagdoll.Invoke();
  // The copy falls from where the model stands: a model that moved (a runner
  // steering across the road) would otherwise leave its ragdoll behind.
  if (originalParent) {
    engine::Transform& from = originalParent->transform();
    ragdollParent->transform().SetPositionAndRotation(from.position(), from.rotation());
  }
  const std::size_t pairs = std::min(originalBonesTransforms.size(), ragdollBonesTransforms.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    engine::Transform* from = originalBonesTransforms[i].get();
    engine::Transform* to = ragdollBonesTransforms[i].get();
    if (!from || !to) continue;
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
  }
  if (originalParent) originalParent->SetActive(false);
  ragdollParent->SetActive(true);
  if (ragdollRigidBody) ragdollRigidBody->AddForce(dir * force * 10.0f, engine::ForceMode::Impulse);
}

static engine::TypeRegistration<RagdollActivator> registration("RagdollActivator", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("defaultForce", &RagdollActivator::defaultForce);
  t.Field("defaultForceDir", &RagdollActivator::defaultForceDir);
  t.Field("originalParent", &RagdollActivator::originalParent);
  t.Field("ragdollParent", &RagdollActivator::ragdollParent);
  t.Field("ragdollRigidBody", &RagdollActivator::ragdollRigidBody);
  t.Field("originalBonesRoot", &RagdollActivator::originalBonesRoot);
  t.Field("ragdollBonesRoot", &RagdollActivator::ragdollBonesRoot);
  t.Field("onActivateRagdoll", &RagdollActivator::onActivateRagdoll);
  // From a designer's hook: a number is the push's strength, nothing means the defaults.
  t.Method("ActivateRagdoll", 1, [](RagdollActivator& self, const engine::MethodArg& arg) {
    if (auto* f = std::get_if<float>(&arg)) self.ActivateRagdoll(*f);
    else if (auto* i = std::get_if<int>(&arg)) self.ActivateRagdoll(static_cast<float>(*i));
    else self.ActivateRagdoll();
  });
});
