#include "game/combat/EndGameController.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/PlayerController.h"
#include "game/combat/DamageableController.h"
#include "game/core/CameraFade.h"
#include "game/core/GameManager.h"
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
  }
  // The cameras change behind the colour, which then clears.
  if (fadeDuration > 0) CameraFade::Instance()->FadeIn(fadeDuration);
}

void EndGameController::Update() {
  if (!started_ || won_) return;
  if (player && !player->IsAlive()) return;
  if (!std::all_of(enemies.begin(), enemies.end(), [](const auto& e) { return !e || e->IsDead(); })) return;
  won_ = true;
  if (game_) game_->OnEndGameWon.Invoke();
}

static engine::TypeRegistration<EndGameController> registration("EndGameController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("player", &EndGameController::player);
  t.Field("enemies", &EndGameController::enemies);
  t.Field("showOnStart", &EndGameController::showOnStart);
  t.Field("hideOnStart", &EndGameController::hideOnStart);
  t.Field("fadeDuration", &EndGameController::fadeDuration);
  t.Method("StartEndGame", &EndGameController::StartEndGame);
  t.Method("Begin", &EndGameController::Begin);
});
