#include "game/combat/EndGameController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/PlayerController.h"
#include "game/combat/DamageableController.h"
#include "game/core/CameraFade.h"
#include "game/core/GameManager.h"
#include "game/runner/PowerController.h"
#include "game/runner/RunnerPlayerController.h"

void EndGameController::Awake() {
  if (!enemies.empty()) return;
  for (DamageableController* d : GetComponentsInChildren<DamageableController>(true))
    if (!d->IsFriendly()) enemies.emplace_back(d);
}

void EndGameController::Start() {
  game_ = GameManager::Instance();
  if (game_) game_->OnEndGameStart.AddListener(this, &EndGameController::Begin);
}

void EndGameController::OnDestroy() {
  if (game_) game_->OnEndGameStart.RemoveListener(this, &EndGameController::Begin);
}

void EndGameController::StartEndGame() {
  if (GameManager* game = GameManager::Instance()) game->StartEndGame();
}

void EndGameController::Begin() {
  if (started_) return;
  started_ = true;
  // The runner (with its camera) goes first, so that what wakes up now finds
  // the end-game camera as the main one.
  if (game_ && game_->Player) game_->Player->sceneObject().SetActive(false);
  for (const auto& t : hideOnStart)
    if (t) t->sceneObject().SetActive(false);
  for (const auto& t : showOnStart)
    if (t) t->sceneObject().SetActive(true);
  if (player) {
    player->sceneObject().SetActive(true);
    player->SetUp();
    if (healthFromRunnerPower) TakeRunnerPower();
  }
  // The cameras change behind the colour, which then clears. The colour
  // hangs under the camera it was first made for, which went with the
  // runner; hung under the end-game camera it is seen again.
  if (fadeDuration > 0) {
    CameraFade* fade = CameraFade::Instance();
    if (engine::Camera* camera = engine::Camera::main()) fade->SetCameraTransform(&camera->transform());
    fade->FadeIn(fadeDuration);
  }
}

void EndGameController::TakeRunnerPower() {
  const RunnerPlayerController* runner = game_ ? game_->Player.get() : nullptr;
  const PowerController* power = runner ? runner->GetPowerController() : nullptr;
  DamageableController* health = player ? player->damageable() : nullptr;
  if (!power || !health) return;
  // Power is a float that may be huge after multiplying gates; health is a
  // whole number, and a runner that reached the end always has some left.
  double wanted = std::nearbyint(power->Power());
  if (!(wanted >= 1)) wanted = 1;
  wanted = std::min<double>(wanted, std::numeric_limits<int>::max());
  health->SetHealth(static_cast<int>(wanted), false);
  health->ResetHealth();
}

void EndGameController::Update() {
  if (!started_ || won_) return;
  if (player && !player->IsAlive()) return;
  if (!std::all_of(enemies.begin(), enemies.end(), [](const auto& e) { return !e || e->IsDead(); })) return;
  won_ = true;
  // The player's fighter cheers over the fallen.
  if (player && player->Animation())
    if (engine::Animator* animator = player->Animation()->Animator()) animator->SetTrigger("Win");
  if (game_) game_->OnEndGameWon.Invoke();
}

static engine::TypeRegistration<EndGameController> registration("EndGameController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("player", &EndGameController::player);
  t.Field("enemies", &EndGameController::enemies);
  t.Field("showOnStart", &EndGameController::showOnStart);
  t.Field("hideOnStart", &EndGameController::hideOnStart);
  t.Field("fadeDuration", &EndGameController::fadeDuration);
  t.Field("healthFromRunnerPower", &EndGameController::healthFromRunnerPower);
  t.Method("StartEndGame", &EndGameController::StartEndGame);
  t.Method("Begin", &EndGameController::Begin);
});
