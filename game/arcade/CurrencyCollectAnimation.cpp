/*
 * Moves a piece between two transforms with an eased tween and returns a promise for its arrival.
 * On arrival the promise is resolved first and the piece's scene object destroyed after it.
 */
#include "game/arcade/CurrencyCollectAnimation.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/arcade/ResourceAnimationExtensions.h"

engine::Promise<> CurrencyCollectAnimation::Animate(const GeneratorAnimationData& data) {
  engine::Promise<> done;
  if (!data.target || !data.from || !data.to) {
    // Nowhere to fly: the piece counts as arrived rather than never.
    done.Resolve();
    if (data.target) engine::Destroy(&data.target->sceneObject());
    return done;
  }
  auto s = ResourceAnimationExtensions::AnimateCollectCurrency(*data.target, *data.from, *data.to, duration);
  s->SetEase(ease);
  engine::Ref<engine::Transform> target = data.target;
  // The target is tested again here because the piece may have been destroyed during the flight or
  // in response to the resolve.
  s->OnComplete([done, target]() mutable {
    done.Resolve();
    if (target) engine::Destroy(&target->sceneObject());
  });
  return done;
}

static engine::TypeRegistration<CurrencyCollectAnimation> registration("CurrencyCollectAnimation", [](auto& t) {
  t.template Base<GeneratorAnimation>();
  t.Field("ease", &CurrencyCollectAnimation::ease);
  t.Field("duration", &CurrencyCollectAnimation::duration);
});
