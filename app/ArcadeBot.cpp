#include "app/ArcadeBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/NumberText.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/arcade/CollectibleController.h"
#include "game/arcade/CostProxyPayController.h"
#include "game/arcade/StageManager.h"
#include "engine/physics/BoxCollider.h"
#include "game/arcade/StageTravelPad.h"
#include "game/arcade/TileCollisionController.h"
#include "game/arcade/TileController.h"
#include "game/arcade/TileUnlockInteractionTrigger.h"
#include "game/arcade/UnlockableController.h"
#include "game/arcade/UnlockableUnlockController.h"
#include "game/arcade/UpgradeCostProxyController.h"
#include "game/characters/ArcadeIdleCharacterMotor.h"
#include "game/core/LoadSceneAction.h"
#include "game/idle/CurrencyAmount.h"
#include "game/idle/CurrencyData.h"

namespace {

struct BotState {
  engine::ScriptedInputSource* input = nullptr;
  bool attached = false;
  bool done = false;
  int startStage = -1;
  float startTime = 0;
  std::string summary = "no stage was played";
  // The joystick: the finger goes down here and drags toward the target.
  engine::Vector2 downAt;
  bool pressed = false;
  // Getting round what stands in the way: a sidestep while stuck.
  engine::Vector3 lastPosition;
  float stillFor = 0;
  float sidestepFor = 0;
  float sidestepSign = 1;
};

BotState& State() {
  static BotState state;
  return state;
}

float Balance(const IdleFramework::CurrencyAmount& c) {
  return c.currencyData ? c.currencyData->Amount() : 0;
}

bool Affordable(const std::vector<IdleFramework::CurrencyAmount>& owed) {
  for (const auto& c : owed)
    if (c.value > 0 && Balance(c) < c.value) return false;
  return true;
}

bool Shown(const engine::Component& c) { return c.sceneObject().activeInHierarchy() && c.isActiveAndEnabled(); }

struct StageCount {
  int paid = 0, total = 0;
};

// The one-time pads of a stage (unlockables and tiles): how many are paid.
StageCount CountPaid(StageController& stage) {
  StageCount n;
  for (auto* u : stage.GetComponentsInChildren<UnlockableController>(true)) {
    if (!u->unlockable) continue;
    ++n.total;
    if (u->Unlocked()) ++n.paid;
  }
  return n;
}

std::string Seconds(float s) { return engine::FormatFixed(s, 1) + " s"; }

engine::Vector3 Flat(engine::Vector3 v) {
  v.y = 0;
  return v;
}

// Half the side of a tile's cell (its own floor box).
float HalfCell(const TileController& tile) {
  auto* box = tile.GetComponent<engine::BoxCollider>();
  return box ? 0.5f * box->size.x : 2.0f;
}

bool OnTileFloor(StageController& stage, const engine::Vector3& p) {
  for (auto* t : stage.GetComponentsInChildren<TileController>(false)) {
    const engine::Vector3 d = p - t->transform().position();
    const float h = HalfCell(*t);
    if (std::abs(d.x) <= h && std::abs(d.z) <= h) return true;
  }
  return false;
}

// Where the ground meets the tile floor: an open tile with a side that has
// no neighbour and no wall that blocks. `outside` is the cell beyond that side.
struct Entry {
  engine::Vector3 inside, outside;
};

std::vector<Entry> TileEntries(StageController& stage) {
  std::vector<Entry> entries;
  for (auto* c : stage.GetComponentsInChildren<TileCollisionController>(false)) {
    TileController* t = c->tile.get();
    if (!t || !t->Unlocked()) continue;
    for (int d = 0; d < 4 && d < static_cast<int>(c->colliders.size()); ++d) {
      engine::Collider* wall = c->colliders[static_cast<std::size_t>(d)].get();
      if (t->Neighbor(d) || !wall || wall->enabled()) continue;
      const engine::Vector3 inside = t->transform().position();
      entries.push_back({inside, inside + (wall->transform().position() - inside) * 0.75f});
    }
  }
  return entries;
}

// The next point on the way to `target`: straight there, or through an
// entry of the tile floor when the two are on either side of its fence.
engine::Vector3 NextWaypoint(StageController& stage, const engine::Vector3& at, const engine::Vector3& target) {
  const bool here = OnTileFloor(stage, at), there = OnTileFloor(stage, target);
  if (here == there) return target;
  const std::vector<Entry> entries = TileEntries(stage);
  if (entries.empty()) return target;
  const Entry* best = &entries.front();
  for (const Entry& e : entries)
    if (Flat(e.outside - at).magnitude() < Flat(best->outside - at).magnitude()) best = &e;
  const engine::Vector3 in = Flat(best->inside - best->outside).normalized();
  const engine::Vector3 rel = Flat(at - best->outside);
  const float along = engine::Vector3::Dot(rel, in);
  const float across = (rel - in * along).magnitude();
  // In the doorway: carry on through it; elsewhere: go to its near end first.
  const bool inDoorway = across < 0.8f && along > -0.4f;
  if (!here) return inDoorway ? best->inside : best->outside;
  return inDoorway ? best->outside : best->inside;
}

// Where to stand to pay a locked tile: at the edge of an open neighbour,
// inside the pad's reach.
bool TileStandPoint(TileUnlockInteractionTrigger& pad, engine::Vector3& out) {
  TileController* tile = pad.Tile();
  if (!tile) return false;
  for (int d = 0; d < 4; ++d) {
    TileController* n = tile->Neighbor(d);
    if (!n || !n->Unlocked() || !n->sceneObject().activeInHierarchy()) continue;
    const engine::Vector3 open = n->transform().position();
    out = open + (tile->transform().position() - open) * 0.4f;
    return true;
  }
  return false;
}

// The place the bot heads for in this stage, or none to stand still.
bool ChooseTarget(StageController& stage, const engine::Vector3& from, int playedStage, engine::Vector3& target) {
  float best = std::numeric_limits<float>::infinity();
  auto consider = [&](const engine::Vector3& p, float cost) {
    if (cost < best) {
      best = cost;
      target = p;
    }
  };
  // Cheapest affordable one-time pad first (tiles are unlockables too).
  for (auto* pad : stage.GetComponentsInChildren<UnlockableUnlockController>(false)) {
    UnlockableController* u = pad->Unlockable();
    if (!u || u->Unlocked() || !Shown(*pad) || !u->CanPayAnyAmount() || !Affordable(u->CurrentCosts())) continue;
    consider(pad->transform().position(), u->CurrentTotalCost());
  }
  for (auto* pad : stage.GetComponentsInChildren<TileUnlockInteractionTrigger>(false)) {
    if (pad->Unlocked() || !Shown(*pad) || !pad->ShowsCost()) continue;
    if (!pad->CanStepInteraction() || !Affordable({pad->unlockCost})) continue;
    engine::Vector3 stand;
    if (!TileStandPoint(*pad, stand)) continue;
    consider(stand, pad->unlockCost.value);
  }
  if (best < std::numeric_limits<float>::infinity()) return true;
  const StageCount count = CountPaid(stage);
  // Every pad paid: the way on (or, after a relaunch, the way back).
  if (count.paid == count.total) {
    for (auto* pad : stage.GetComponentsInChildren<StageTravelPad>(false)) {
      if (!Shown(*pad)) continue;
      const bool back = pad->targetStage >= 0 && pad->targetStage < playedStage;
      if ((State().startStage == 0) != back) {
        target = pad->transform().position();
        return true;
      }
    }
  }
  // Coins to spare buy the first levels of an upgrade on the way.
  for (auto* pad : stage.GetComponentsInChildren<CostProxyPayController>(false)) {
    CostProxyController* point = pad->Accumulator();
    if (!point || !Shown(*pad) || !point->CanPayAnyAmount() || !Affordable(point->CurrentCosts())) continue;
    auto* sells = dynamic_cast<UpgradeCostProxyController*>(point);
    if (sells && sells->upgrade && sells->upgrade->CurrentLevel() >= 2) continue;
    target = pad->transform().position();
    return true;
  }
  // Nothing to pay for yet: gather what the machines throw out.
  for (auto* c : CollectibleController::GetAllCollectibles()) {
    if (!c->Interactable() || c->Collected() || !c->sceneObject().activeInHierarchy()) continue;
    engine::Vector3 p = c->transform().position();
    consider(p, (p - from).sqrMagnitude());
  }
  return best < std::numeric_limits<float>::infinity();
}

void Release(BotState& s) {
  if (!s.pressed) return;
  s.input->ReleasePointer();
  s.pressed = false;
}

// Drags the joystick toward `direction` on the ground (joystick up is world +z).
void Steer(BotState& s, engine::Vector3 direction) {
  const engine::Vector2 d(direction.x, direction.z);
  if (!s.pressed) {
    s.input->PressPointer(s.downAt);
    s.pressed = true;
    return;
  }
  const float length = std::sqrt(d.x * d.x + d.y * d.y);
  const engine::Vector2 unit = length > 0 ? engine::Vector2(d.x / length, d.y / length) : engine::Vector2(0, 0);
  s.input->PressPointer(engine::Vector2(s.downAt.x + unit.x * 400, s.downAt.y + unit.y * 400));
}

void Finish(BotState& s, const std::string& summary) {
  s.done = true;
  s.summary = summary;
  Release(s);
}

}  // namespace

void AttachArcadeBot(engine::World&) {
  BotState& s = State();
  s = BotState{};
  s.input = &engine::Input::UseScripted();
  s.attached = true;
  // Low on the screen, so the finger's ring does not hide the walker in pictures.
  s.downAt = engine::Vector2(engine::Application::screenWidth() * 0.5f, engine::Application::screenHeight() * 0.12f);
  engine::Log::Debug("ArcadeBot: attached");
}

bool ArcadeBotDone() { return State().done; }

std::string ArcadeBotSummary() { return State().summary; }

void StepArcadeBot(engine::World& world) {
  BotState& s = State();
  if (!s.attached || s.done) return;
  StageManager* stages = world.FindObjectOfType<StageManager>();
  if (!stages) {
    // The runner's start screen: its arcade button is the way in.
    for (auto* action : world.FindObjectsOfType<LoadSceneAction>()) {
      if (action->sceneObject().name() != "Arcade" || !action->sceneObject().activeInHierarchy()) continue;
      if (action->button) action->button->Press();
      s.summary = "the arcade button was pressed; no stage was played";
      return;
    }
    return;
  }
  StageController* stage = stages->CurrentStage();
  if (stages->LoadingStage() || !stage || stages->State() != StageManagerState::Started) {
    Release(s);
    return;
  }
  const int played = stages->PlayedStageIndex();
  const float now = static_cast<float>(engine::Time::time());
  if (s.startStage < 0) {
    s.startStage = played;
    s.startTime = now;
  }
  if (s.startStage == 0 && played >= 1) {
    Finish(s, "stage " + std::to_string(played + 1) + " reached after " + Seconds(now - s.startTime));
    return;
  }
  if (s.startStage > 0 && played == 0) {
    const StageCount n = CountPaid(*stage);
    Finish(s, "started in stage " + std::to_string(s.startStage + 1) + "; back in stage 1 after " +
                  Seconds(now - s.startTime) + ": " + std::to_string(n.paid) + " of " + std::to_string(n.total) +
                  " pads paid");
    return;
  }
  {
    const StageCount n = CountPaid(*stage);
    s.summary = "in stage " + std::to_string(played + 1) + " after " + Seconds(now - s.startTime) + ": " +
                std::to_string(n.paid) + " of " + std::to_string(n.total) + " pads paid";
  }
  auto* walker = world.FindObjectOfType<ArcadeIdleCharacterMotor>();
  if (!walker) return;
  const engine::Vector3 at = walker->transform().position();
  engine::Vector3 target;
  if (!ChooseTarget(*stage, at, played, target)) {
    Release(s);
    return;
  }
  const engine::Vector3 next = NextWaypoint(*stage, at, target);
  engine::Vector3 to = Flat(next - at);
  if (Flat(target - at).magnitude() < 0.35f) {
    // On the spot: stand (the finger stays down, the stick centred).
    if (s.pressed) s.input->PressPointer(s.downAt);
    s.stillFor = 0;
    return;
  }
  const float dt = static_cast<float>(engine::Time::deltaTime());
  engine::Vector3 moved = at - s.lastPosition;
  moved.y = 0;
  s.lastPosition = at;
  s.stillFor = moved.magnitude() < 0.01f ? s.stillFor + dt : 0;
  if (s.stillFor > 0.5f && s.sidestepFor <= 0) {
    s.sidestepFor = 0.6f;
    s.sidestepSign = -s.sidestepSign;
  }
  if (s.sidestepFor > 0) {
    s.sidestepFor -= dt;
    to = engine::Vector3(-to.z * s.sidestepSign, 0, to.x * s.sidestepSign);
  }
  Steer(s, to);
}
