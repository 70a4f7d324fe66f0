// The pieces of the shipped arcade mode: the runner's coins as the arcade's
// coin currency, upgrade levels that change the walker and the machines, the
// upgrade board's rows, and cost points that name their upgrade by id.
#include <string>

#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/arcade/ArcadeUpgradeEffect.h"
#include "game/arcade/GeneratorMachineController.h"
#include "game/arcade/RunnerCoinsCurrency.h"
#include "game/arcade/InteractionTrigger.h"
#include "game/arcade/StageLayerController.h"
#include "game/arcade/StageTravelPad.h"
#include "game/arcade/UnlockableController.h"
#include "game/arcade/UpgradeBoardRow.h"
#include "game/arcade/UpgradeCostProxyController.h"
#include "game/characters/AICharacterController.h"
#include "game/core/CoinManager.h"
#include "game/idle/UpgradeController.h"
#include "tests/game/arcade/ArcadeFixture.h"

using namespace engine;

namespace {

// Tests of single arcade pieces on a small economy built in code, with no scene loaded. Each test
// starts with MakeEconomy, because MakeUpgrade and MakeGate price things in its coins and
// MakeUpgrade also registers with the IdleManager. The helpers leave what they built in `upgrade`
// and `unlockable`. A test then hangs the piece under test on an object of its own, changes the
// balance or the level, and reads the result. Several expectations follow a change with no frame
// between, so they also require the piece to react within that call.
class ArcadeMode : public arcade_test::ArcadeTest {
 protected:
  IdleFramework::UpgradeController* upgrade = nullptr;

  // The object is inactive while its fields are filled in and is switched on afterwards, so the
  // component is first active with its id, currency and prices set. A second call in one test
  // would replace `upgrade`, so the pointer means the latest one made.
  void MakeUpgrade(const std::string& id, int maxLevel = 3, float price = 20) {
    SceneObject* u = SceneObject::Create(id);
    u->SetActive(false);
    upgrade = u->AddComponent<IdleFramework::UpgradeController>();
    upgrade->id = id;
    upgrade->title = "Speed";
    upgrade->currency = coinsData;
    upgrade->basePrice = price;
    upgrade->priceIncrease = 10;
    upgrade->maxLevel = maxLevel;
    u->SetActive(true);
    // No scene lists this upgrade, so it is put into the manager's list by hand, before the frames
    // run.
    IdleFramework::IdleManager::Instance()->upgrades.emplace_back(upgrade);
    Frames();
  }

  // A gate of the stage: a layer on an unlockable priced 10 coins.
  UnlockableController* unlockable = nullptr;
  // Built inactive like the upgrade, so that the cost is in place before the unlockable and its
  // layer become active. The layer is returned, while the unlockable to pay stays in the member.
  StageLayerController* MakeGate() {
    SceneObject* obj = SceneObject::Create("Gate");
    obj->SetActive(false);
    unlockable = obj->AddComponent<UnlockableController>();
    unlockable->costs = {Coins(10)};
    auto* layer = obj->AddComponent<StageLayerController>();
    obj->SetActive(true);
    return layer;
  }
};

TEST_F(ArcadeMode, TheRunnersStoredCoinsAreTheArcadesBalanceAndSpendingIsStoredBack) {
  MakeEconomy();
  PreferenceStore::Current().SetFloat(CoinManager::kCoinsKey, 140);
  coins->SetAmount(15);  // an older arcade balance, as a save would bring back
  // Added after both balances exist, 140 stored and 15 in the arcade, so that the next check shows
  // which of the two wins.
  coins->AddComponent<RunnerCoinsCurrency>();
  Frames();
  EXPECT_FLOAT_EQ(coins->Amount(), 140);
  ASSERT_TRUE(coins->TryRemoveAmount(40));
  // 140 less 40 leaves 100, and the 5 added below make 105. The default of -1 tells a missing key
  // from a stored balance. No frame runs in between, so each change must be stored as it is made.
  EXPECT_FLOAT_EQ(PreferenceStore::Current().GetFloat(CoinManager::kCoinsKey, -1), 100);
  coins->AddAmount(5);
  EXPECT_FLOAT_EQ(PreferenceStore::Current().GetFloat(CoinManager::kCoinsKey, -1), 105);
}

TEST_F(ArcadeMode, ANegativeStoredBalanceLeavesTheArcadesOwn) {
  MakeEconomy();
  PreferenceStore::Current().SetFloat(CoinManager::kCoinsKey, -30);
  coins->SetAmount(15);
  // The stored -30 is present but below zero, so it must not replace the 15 set just before.
  coins->AddComponent<RunnerCoinsCurrency>();
  Frames();
  EXPECT_FLOAT_EQ(coins->Amount(), 15);
}

TEST_F(ArcadeMode, UpgradeLevelsChangeTheWalkersSpeedAndTheMachinesPayAndHold) {
  MakeEconomy();
  MakeUpgrade("speed");
  SceneObject* walker = SceneObject::Create("Walker");
  auto* character = walker->AddComponent<AICharacterController>();
  SceneObject* machineObj = SceneObject::Create("Machine");
  auto* machine = machineObj->AddComponent<GeneratorMachineController>();
  // The three effects share one upgrade id and differ in the stat they drive, so one level moves
  // the walker and the machine together.
  auto effect = [&](SceneObject* on, ArcadeUpgradeStat stat, float base, float per) {
    auto* e = on->AddComponent<ArcadeUpgradeEffect>();
    e->upgradeId = "speed";
    e->stat = stat;
    e->baseValue = base;
    e->perLevel = per;
  };
  effect(walker, ArcadeUpgradeStat::Speed, 5, 0.5f);
  effect(machineObj, ArcadeUpgradeStat::Income, 4, 2);
  effect(machineObj, ArcadeUpgradeStat::Capacity, 6, 3);
  Frames();
  // At level 0 the base value alone applies: 5, 4 and 6.
  EXPECT_FLOAT_EQ(character->moveSpeed, 5);
  EXPECT_FLOAT_EQ(machine->amount.value, 4);
  EXPECT_EQ(machine->maxWaiting, 6);
  upgrade->LevelUp();
  upgrade->LevelUp();
  // Each value is base plus level times step. At level 2 that is 5 + 2 x 0.5 = 6 for speed, 4 + 2
  // x 2 = 8 for income and 6 + 2 x 3 = 12 for capacity.
  EXPECT_FLOAT_EQ(character->moveSpeed, 6);
  EXPECT_FLOAT_EQ(machine->amount.value, 8);
  EXPECT_EQ(machine->maxWaiting, 12);
}

TEST_F(ArcadeMode, ABoardRowBuysALevelOnlyWhenThePlayerCanPayAndShowsMaxAtTheCap) {
  MakeEconomy();
  // With a cap of one level, a single purchase takes the row from its first price to MAX.
  MakeUpgrade("speed", 1, 20);
  SceneObject* row = SceneObject::Create("Row");
  row->SetActive(false);
  auto* r = row->AddComponent<UpgradeBoardRow>();
  r->upgrade = upgrade;
  r->priceLabel = tw.world.CreateObject("Price", &row->transform())->AddComponent<Text>();
  r->levelLabel = tw.world.CreateObject("Level", &row->transform())->AddComponent<Text>();
  r->buyButton = tw.world.CreateObject("Buy", &row->transform())->AddComponent<Button>();
  row->SetActive(true);
  Frames();
  EXPECT_EQ(r->priceLabel->text(), "20");
  EXPECT_FALSE(r->buyButton->interactable);
  coins->SetAmount(25);
  // No frame passes after SetAmount, so the row has to follow the balance change itself and not a
  // later update.
  EXPECT_TRUE(r->buyButton->interactable) << "the button follows the balance";
  r->buyButton->onClick.Invoke();
  EXPECT_EQ(upgrade->CurrentLevel(), 1);
  EXPECT_FLOAT_EQ(coins->Amount(), 5);
  EXPECT_EQ(r->priceLabel->text(), "MAX");
  // The label runs one ahead of the counter: CurrentLevel() of 1 is shown as "Lv 2".
  EXPECT_EQ(r->levelLabel->text(), "Lv 2");
  coins->SetAmount(1000);
  // Buy is called directly, past the button, and with 1000 coins the price is no obstacle. Only
  // the cap can refuse the level.
  r->Buy();
  EXPECT_EQ(upgrade->CurrentLevel(), 1) << "no level past the cap";
}

TEST_F(ArcadeMode, ACostPointInsideAStageNamesItsUpgradeById) {
  MakeEconomy();
  MakeUpgrade("income", 3, 20);
  SceneObject* obj = SceneObject::Create("Income Pad");
  obj->SetActive(false);
  auto* point = obj->AddComponent<UpgradeCostProxyController>();
  point->upgradeId = "income";
  obj->SetActive(true);
  // Checked straight after activation with no frame run, so the id must be resolved to the upgrade
  // by then.
  EXPECT_EQ(point->upgrade.get(), upgrade);
  EXPECT_FLOAT_EQ(point->CurrentTotalCost(), 20);
  coins->SetAmount(50);
  // The payment equals the whole price of 20, so this one call completes the level.
  point->TryPayAmount(20);
  EXPECT_EQ(upgrade->CurrentLevel(), 1);
}

TEST_F(ArcadeMode, AStageLayerIsOpenOnceItsUnlockableIsPaid) {
  MakeEconomy();
  auto* layer = MakeGate();
  EXPECT_EQ(layer->unlockable(), unlockable);
  EXPECT_FALSE(layer->Unlocked());
  coins->SetAmount(10);
  unlockable->TryPayAmount(10);
  EXPECT_TRUE(layer->Unlocked());
}

// A way on behind a gate: its pad counts nothing while the gate's layer is
// locked, for every player standing on it, and opens with the layer.
class TravelPadOnALayer : public ArcadeMode, public ::testing::WithParamInterface<bool> {};

TEST_P(TravelPadOnALayer, CountsOnlyOnceTheLayerIsUnlocked) {
  MakeEconomy();
  auto* layer = MakeGate();

  SceneObject* obj = SceneObject::Create("Travel");
  AddTriggerBox(obj, Vector3(2, 2, 2));
  auto* pad = obj->AddComponent<StageTravelPad>();
  pad->allowMultiple = GetParam();
  pad->timeout = 100;  // never reached: the count is what is watched
  pad->layer = layer;
  obj->AddComponent<InteractionTrigger>()->controller = pad;
  MakePlayer()->transform().SetPosition(Vector3::zero());
  // With allowMultiple the pad keeps an instance for each player, and that instance does the
  // counting, so the first one is read. It is null until a player is being served. Otherwise the
  // pad counts itself.
  auto serving = [&]() -> StageTravelPad* {
    if (!pad->allowMultiple) return pad;
    return pad->instances().empty() ? nullptr : static_cast<StageTravelPad*>(pad->instances()[0].second.get());
  };

  Frames(30);
  ASSERT_NE(serving(), nullptr);
  // The player must already be recognised on the pad. Without this check a timer of 0 could just
  // mean that nobody was standing there.
  ASSERT_TRUE(serving()->IsInteracting());
  EXPECT_EQ(serving()->timer, 0);
  coins->SetAmount(10);
  unlockable->TryPayAmount(10);
  Frames(30);
  // The player has not moved since the gate was locked, so paying must start the count without
  // stepping off and on again.
  EXPECT_GT(serving()->timer, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Players, TravelPadOnALayer, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("EachPlayerOnItsOwn") : std::string("OnePlayer");
                         });

}  // namespace
