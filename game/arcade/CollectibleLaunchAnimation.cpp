#include "game/arcade/CollectibleLaunchAnimation.h"

#include "engine/data/Reflect.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace {
// The jitter draws from the game's shared generator, so a run started with
// a seed throws every piece the same way each time.
float Jitter(float range) { return engine::Random::Range(-range, range); }
}  // namespace

engine::Promise<> CollectibleLaunchAnimation::Animate(const GeneratorAnimationData& data) {
  if (data.target && data.from) {
    data.target->SetPosition(data.from->position());
    // One draw per statement: the order of a constructor's arguments is not
    // fixed, and a seeded run must draw x, y, z in the same order everywhere.
    engine::Vector3 jitter;
    jitter.x = Jitter(randomizeForce.x);
    jitter.y = Jitter(randomizeForce.y);
    jitter.z = Jitter(randomizeForce.z);
    if (auto* body = data.target->GetComponent<engine::Rigidbody>())
      body->AddForce(data.from->rotation() * (force + jitter));
  }
  return engine::Promise<>::Resolved();
}

static engine::TypeRegistration<CollectibleLaunchAnimation> registration("CollectibleLaunchAnimation", [](auto& t) {
  t.template Base<GeneratorAnimation>();
  t.Field("force", &CollectibleLaunchAnimation::force);
  t.Field("randomizeForce", &CollectibleLaunchAnimation::randomizeForce);
});
