/*
 * Subscribes one handler to both win events of the game manager. When either fires, the handler
 * holds the coin counter and queues two steps, confetti first and the count-up second.
 */
#include "game/core/WinCelebration.h"

#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AnimationManager.h"
#include "game/core/AnimationQueueManager.h"
#include "game/core/CoinCounter.h"
#include "game/core/GameManager.h"

void WinCelebration::Start() {
  if (confetti) AnimationManager::InitFx(confetti.get());
  if (GameManager* game = GameManager::Instance()) {
    listenedManager_ = game;
    game->OnGameWon.AddListener(this, &WinCelebration::Celebrate);
    game->OnEndGameWon.AddListener(this, &WinCelebration::Celebrate);
  }
}

void WinCelebration::OnDestroy() {
  // Goes through the reference stored in Start, so the listeners leave the same manager they were
  // added to; the cast gives null when none was found.
  if (auto* game = dynamic_cast<GameManager*>(listenedManager_.get())) {
    game->OnGameWon.RemoveListener(this, &WinCelebration::Celebrate);
    game->OnEndGameWon.RemoveListener(this, &WinCelebration::Celebrate);
  }
}

void WinCelebration::Celebrate() {
  // The reward has just been added: it waits until the confetti has flown.
  if (coinCounter) coinCounter->Hold();
  // The queued steps run later, so they capture copies of these values and not `this`, which may
  // be gone by then.
  engine::Ref<engine::ParticleEffect> burst = confetti;
  engine::Ref<CoinCounter> counter = coinCounter;
  const float ahead = distance;
  AnimationQueueManager* queue = AnimationQueueManager::Instance();
  queue->Queue(
      [burst, ahead](engine::Promise<>) {
        if (!burst) return;
        if (engine::Camera* camera = engine::Camera::main()) {
          const engine::Transform& eye = camera->transform();
          // The camera is read when the step runs: an eye at (0, 2, 0) facing +z with distance 8
          // bursts at (0, 2, 8).
          burst->transform().SetPosition(eye.position() + eye.forward() * ahead);
        }
        AnimationManager::PlayFx(burst.get());
      },
      confettiTime);
  queue->Queue([counter]() { return counter ? counter->CountUp() : engine::Promise<>::Resolved(); });
}

static engine::TypeRegistration<WinCelebration> registration("WinCelebration", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("confetti", &WinCelebration::confetti);
  t.Required("coinCounter", &WinCelebration::coinCounter);
  t.Field("confettiTime", &WinCelebration::confettiTime);
  t.Field("distance", &WinCelebration::distance);
  t.Method("Celebrate", &WinCelebration::Celebrate);
});
