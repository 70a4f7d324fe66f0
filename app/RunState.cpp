#include "app/RunState.h"

#include "engine/math/NumberText.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/CoinManager.h"
#include "game/core/GameLevelsController.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/runner/PowerController.h"
#include "game/runner/RunnerPlayerController.h"
#include "game/runner/WeaponsManager.h"

namespace {

bool Shown(const engine::Ref<engine::Transform>& screen) {
  return screen && screen->sceneObject().activeInHierarchy();
}

// Three decimals: enough to tell two runs apart, few enough to read.
std::string Number(float v) { return engine::FormatFixed(v, 3); }

}  // namespace

std::string DescribeRunState(engine::World& world) {
  std::string line = "state: level ";
  GameLevelsController* levels = GameLevelsController::Instance();
  line += levels ? std::to_string(levels->CurrentGameLevelIndex() + 1) : "none";
  UIManager* ui = world.FindObjectOfType<UIManager>();
  line += ui && Shown(ui->succesLevel) ? ", won" : ui && Shown(ui->failLevel) ? ", lost" : ", playing";
  GameManager* game = GameManager::Instance();
  RunnerPlayerController* runner = game ? game->Player.get() : nullptr;
  if (runner) {
    if (PowerController* power = runner->GetPowerController()) line += ", power " + Number(power->Power());
    const engine::Vector3 at = runner->transform().position();
    line += ", runner at " + Number(at.x) + " " + Number(at.y) + " " + Number(at.z);
    // The runner's root keeps to the path: where the player steered it is its figure's place across the road.
    if (runner->character) line += ", across " + Number(runner->character->localPosition().x);
  }
  // What the gates taken made of the weapon.
  if (WeaponsManager* weapons = world.FindObjectOfType<WeaponsManager>())
    line += ", fire rate " + Number(weapons->GetFireRate()) + ", range " + Number(weapons->GetRange()) + ", damage " +
            Number(weapons->GetDamage());
  // Where the bodies lie: the random kicks (a dropped weapon, a fruit's
  // coins) and any drift of the physics show here, so a replay seeded
  // otherwise than its recording does not pass for it.
  engine::Vector3 sum;
  int bodies = 0;
  for (engine::Rigidbody* body : world.FindObjectsOfType<engine::Rigidbody>()) {
    sum += body->transform().position();
    ++bodies;
  }
  line += ", " + std::to_string(bodies) + " bodies at " + Number(sum.x) + " " + Number(sum.y) + " " + Number(sum.z);
  if (CoinManager* coins = CoinManager::Instance()) line += ", coins " + Number(coins->coins);
  return line;
}
