#include "game/arcade/CollectibleLaunchAnimation.h"

#include <chrono>
#include <random>

#include "engine/data/Reflect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"

namespace {
// The jitter has its own generator, seeded once from the clock: re-seeding
// the shared one per throw would reset everyone else's sequence too, and
// two throws in one millisecond would fly alike.
float Jitter(float range) {
  using namespace std::chrono;
  static std::mt19937 generator(static_cast<std::uint32_t>(
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 1000));
  float unit = static_cast<float>(generator()) / static_cast<float>(std::mt19937::max());
  return (unit * 2 - 1) * range;
}
}  // namespace

engine::Promise<> CollectibleLaunchAnimation::Animate(const GeneratorAnimationData& data) {
  if (data.target && data.from) {
    data.target->SetPosition(data.from->position());
    engine::Vector3 jitter(Jitter(randomizeForce.x), Jitter(randomizeForce.y), Jitter(randomizeForce.z));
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
