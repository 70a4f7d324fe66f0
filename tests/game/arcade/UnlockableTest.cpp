// Unlockables: paid once in whole portions, unlocked once, looks that follow
// the flag, the pay pad, the cost display, and features shown when all or
// any of their unlockables are open.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/arcade/InteractionActor.h"
#include "game/arcade/InteractionTrigger.h"
#include "game/arcade/UnlockableController.h"
#include "game/arcade/UnlockableFeatureController.h"
#include "game/arcade/UnlockableUIController.h"
#include "game/arcade/UnlockableUnlockController.h"
#include "game/save/SavedEntityData.h"
#include "tests/game/arcade/ArcadeFixture.h"

using namespace engine;
using IdleFramework::CurrencyAmount;

namespace {

// Pays into unlockables from the coin and gem wallets and checks the balances, the flag, the two
// looks, the saved record and the label afterwards. MakeUnlockable fills in an unlockable while
// its object is inactive and then wakes it, so a test sets balances and listeners around that call
// and then pays, unlocks or steps frames. UnlockPad puts the same unlockable under a trigger box
// and lets a player standing there do the paying over many frames. Selection builds three of them
// and lets one feature watch them, changing its content a frame after their flags change.
class Unlockables : public arcade_test::ArcadeTest {
 protected:
  void SetUp() override { MakeEconomy(); }

  // An unlockable with a locked and an unlocked look, set up before it
  // comes to life.
  UnlockableController* MakeUnlockable(std::vector<CurrencyAmount> price, SceneObject* obj = nullptr) {
    // A caller that passes its own object has already put other components on it, such as the
    // display or the pad. The activation at the end of this method then wakes them together with
    // the unlockable, so their fields must be set before the call.
    if (!obj) obj = SceneObject::Create("Machine");
    obj->SetActive(false);
    auto* u = obj->AddComponent<UnlockableController>();
    u->prefix = "machine";
    u->costs = std::move(price);
    u->lockedState = &tw.world.CreateObject("Locked", &obj->transform())->transform();
    u->unlockedState = &tw.world.CreateObject("Unlocked", &obj->transform())->transform();
    obj->SetActive(true);
    return u;
  }
  bool ShowsLocked(UnlockableController* u) { return u->lockedState->sceneObject().activeSelf(); }
  bool ShowsUnlocked(UnlockableController* u) { return u->unlockedState->sceneObject().activeSelf(); }
};

TEST_F(Unlockables, UnlockOnlyWhenEveryCurrencyIsPaidAndAnnounceItOnce) {
  coins->SetAmount(100);
  gems->SetAmount(2);
  auto* u = MakeUnlockable({Gems(5), Coins(50)});
  int plain = 0, wired = 0;
  u->OnUnlock.Add([&](Object*, const EventArgs&) { ++plain; });
  u->onUnlock.AddListener([&] { ++wired; });
  // The price is 5 gems and 50 coins, the wallets hold 2 gems and 100 coins. After this call 0
  // coins and 3 gems are owed, and the total adds up over both currencies to 3.
  u->TryPayAmount(60);
  // The coins are paid in full, the gems only in part.
  EXPECT_FLOAT_EQ(u->CurrentTotalCost(), 3);
  EXPECT_FALSE(u->Unlocked());
  gems->SetAmount(10);
  u->TryPayAmount(60);
  EXPECT_TRUE(u->Unlocked());
  // Neither of these two calls may raise the events again or take money: coins stay at 100 - 50 =
  // 50 and gems at 10 - 3 = 7.
  u->Unlock();
  u->TryPayAmount(60);
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(wired, 1);
  EXPECT_FLOAT_EQ(coins->Amount(), 50);
  EXPECT_FLOAT_EQ(gems->Amount(), 7);
}

TEST_F(Unlockables, TheLooksFollowTheFlagFromTheFirstFrame) {
  auto* u = MakeUnlockable({Coins(10)});
  Frames();
  EXPECT_TRUE(ShowsLocked(u));
  EXPECT_FALSE(ShowsUnlocked(u));
  u->Unlock();
  // No frame runs between Unlock and these checks, so the looks have to switch within the call
  // itself.
  EXPECT_FALSE(ShowsLocked(u));
  EXPECT_TRUE(ShowsUnlocked(u));
  // Locking again raises nothing and owes nothing: the next attempt unlocks.
  int unlocks = 0;
  u->OnUnlock.Add([&](Object*, const EventArgs&) { ++unlocks; });
  coins->SetAmount(10);
  // The flag is still set here, so this attempt raises no event and the count is still 0 after
  // Lock.
  u->TryPayAmount(10);
  u->Lock();
  EXPECT_TRUE(ShowsLocked(u));
  EXPECT_EQ(unlocks, 0);
  u->TryPayAmount(10);
  EXPECT_TRUE(u->Unlocked());
  EXPECT_EQ(unlocks, 1);
}

TEST_F(Unlockables, AnEmptyPriceUnlocksAtTheFirstAttempt) {
  auto* u = MakeUnlockable({});
  // Nothing is owed, yet the answer must be true: a caller that asks before paying would otherwise
  // never make the attempt that unlocks.
  EXPECT_TRUE(u->CanPayAnyAmount());
  u->TryPayAmount(1);
  EXPECT_TRUE(u->Unlocked());
}

TEST_F(Unlockables, TheFlagAndAPartPaymentAreSavedAndReadBack) {
  coins->SetAmount(30);
  auto* u = MakeUnlockable({Coins(100)});
  u->TryPayAmount(100);
  EntitySaveSystem::SavedEntityData record;
  u->SaveState(record);
  // The record holds what is still owed, 100 - 30 = 70, not what was paid. The default of -1 makes
  // a missing key fail here, and the default of true does the same for the flag below.
  EXPECT_FLOAT_EQ(record.GetValue("machine_cost_coins_value", -1.0f), 70);
  EXPECT_FALSE(record.GetValue("unlocked", true));

  auto* relaunched = MakeUnlockable({Coins(100)});
  relaunched->LoadSavedState(record);
  EXPECT_FLOAT_EQ(relaunched->CurrentTotalCost(), 70);

  // Just the flag changes, so the record still says 70 is owed; the flag alone is enough for the
  // machine to load as unlocked.
  record.SetValue("unlocked", true);
  auto* unlocked = MakeUnlockable({Coins(100)});
  unlocked->LoadSavedState(record);
  Frames();
  EXPECT_TRUE(unlocked->Unlocked());
  EXPECT_TRUE(ShowsUnlocked(unlocked));
}

TEST_F(Unlockables, APaymentTowardAnOlderPriceIsNotOwedAgainstANewOne) {
  coins->SetAmount(30);
  auto* u = MakeUnlockable({Coins(100)});
  u->TryPayAmount(30);
  EntitySaveSystem::SavedEntityData record;
  u->SaveState(record);
  // The record says 70 is left of a price of 100. Against a price of 250 the result is neither 70
  // nor 250 - 30 = 220, but the whole new price.
  auto* repriced = MakeUnlockable({Coins(250)});
  repriced->LoadSavedState(record);
  EXPECT_FLOAT_EQ(repriced->CurrentTotalCost(), 250);
}

TEST_F(Unlockables, TheDisplayShowsWhatIsOwedInTheShortFormAfterEachTake) {
  coins->SetAmount(20000);
  SceneObject* obj = SceneObject::Create("Machine");
  obj->SetActive(false);
  auto* ui = obj->AddComponent<UnlockableUIController>();
  auto* label = tw.world.CreateObject("Price", &obj->transform())->AddComponent<Text>();
  ui->costs.push_back({nullptr, label});
  auto* u = MakeUnlockable({Coins(25000)}, obj);
  Frames();
  EXPECT_EQ(label->text(), "25K");
  u->TryPayAmount(12500);
  // 25000 - 12500 = 12500 is owed. No frame runs after the payment, so the label has to be
  // rewritten during the payment itself.
  EXPECT_EQ(label->text(), "12.5K");
}

class UnlockPad : public Unlockables {
 protected:
  UnlockableController* unlockable = nullptr;
  UnlockableUnlockController* pad = nullptr;
  InteractionActor* player = nullptr;

  // The trigger must point at the pad before the object wakes, and MakeUnlockable wakes it, so
  // that call comes after the pad's own components.
  void MakePad(std::vector<CurrencyAmount> price) {
    SceneObject* obj = SceneObject::Create("Pad");
    AddTriggerBox(obj, Vector3(2, 2, 2));
    obj->SetActive(false);
    pad = obj->AddComponent<UnlockableUnlockController>();
    obj->AddComponent<InteractionTrigger>()->controller = pad;
    unlockable = MakeUnlockable(std::move(price), obj);
    player = MakePlayer();
  }
  // The pad is left where it was created, at the origin, so this position lies inside its box.
  void StepOn() { player->transform().SetPosition(Vector3::zero()); }
};

TEST_F(UnlockPad, TooLittleMoneyIsTakenAndThePadStopsWithTheRestOwed) {
  coins->SetAmount(30);
  MakePad({Coins(100)});
  StepOn();
  Frames(120);
  EXPECT_FLOAT_EQ(unlockable->CurrentTotalCost(), 70);
  EXPECT_FLOAT_EQ(coins->Amount(), 0);
  EXPECT_FALSE(unlockable->Unlocked());
  float timeout = pad->timeout;
  // The player keeps standing on the pad with an empty wallet during these frames.
  Frames(30);
  EXPECT_EQ(pad->timeout, timeout);  // the ramp is frozen while nothing can be paid
}

TEST_F(UnlockPad, GrowingWholePortionsUnlockItAndThenThePadRests) {
  coins->SetAmount(1000);
  MakePad({Coins(250)});
  std::vector<float> takes;
  unlockable->OnSpend.Add([&](Object*, const IdleFramework::CurrencyAmountEventArgs& e) { takes.push_back(e.amount.value); });
  StepOn();
  Frames(300);
  EXPECT_TRUE(unlockable->Unlocked());
  EXPECT_FLOAT_EQ(coins->Amount(), 750);
  // This stops the test before takes[0] and takes[1] are read from too short a list.
  ASSERT_GE(takes.size(), 3u);
  // Just the first two takes are compared, because the last one is limited by what is still owed:
  // the wallet loses exactly 250.
  EXPECT_GT(takes[1], takes[0]);
  for (float t : takes) EXPECT_EQ(t, std::ceil(t));
  // Unlocked, the pad has nothing to take.
  EXPECT_FALSE(pad->CanStepInteraction());
}

// Three unlockables watched by one feature; which are unlocked, and whether
// the third sits on an inactive object.
struct SelectionCase {
  std::string name;
  UnlockableFeatureController::SelectionMode mode;
  // Entry i belongs to the i-th watched unlockable, so a case must give three values.
  std::vector<bool> unlocked;
  bool thirdHidden;
  bool shown;
};

class Selection : public Unlockables, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(Selection, TheContentShowsAFrameAfterTheUnlockThatMakesTheConditionTrue) {
  const SelectionCase& c = GetParam();
  std::vector<UnlockableController*> watched;
  for (int i = 0; i < 3; ++i) watched.push_back(MakeUnlockable({Coins(10)}));
  // Hidden before the feature exists, so the feature meets the third unlockable as inactive from
  // its first frame on.
  if (c.thirdHidden) watched[2]->sceneObject().SetActive(false);
  SceneObject* obj = SceneObject::Create("Feature");
  obj->SetActive(false);
  auto* feature = obj->AddComponent<UnlockableFeatureController>();
  feature->mode = c.mode;
  for (auto* u : watched) feature->unlockables.emplace_back(u);
  feature->content = &tw.world.CreateObject("Content", &obj->transform())->transform();
  feature->hint = &tw.world.CreateObject("Hint", &obj->transform())->transform();
  int changes = 0;
  feature->onChange.AddListener([&] { ++changes; });
  obj->SetActive(true);
  Frames();
  // Nothing is unlocked yet, so both modes must start with the hint showing. Without this the
  // checks below could pass on a view that never changed.
  ASSERT_FALSE(feature->content->sceneObject().activeSelf());
  ASSERT_TRUE(feature->hint->sceneObject().activeSelf());

  for (int i = 0; i < 3; ++i)
    if (c.unlocked[i]) watched[i]->Unlock();
  EXPECT_FALSE(feature->content->sceneObject().activeSelf()) << "shown before the frame after the unlock";
  Frames();
  EXPECT_EQ(feature->content->sceneObject().activeSelf(), c.shown);
  EXPECT_EQ(feature->hint->sceneObject().activeSelf(), !c.shown);
  EXPECT_EQ(feature->Unlocked(), c.shown);
  // The listener was added before the feature woke, so the count covers the first frame too:
  // settling into the locked view raises no change.
  EXPECT_EQ(changes, c.shown ? 1 : 0);
}

using Mode = UnlockableFeatureController::SelectionMode;
INSTANTIATE_TEST_SUITE_P(
    Modes, Selection,
    ::testing::Values(SelectionCase{"AnyOneOpensOr", Mode::Or, {false, true, false}, false, true},
                      SelectionCase{"NoneKeepsOrClosed", Mode::Or, {false, false, false}, false, false},
                      SelectionCase{"OneIsNotEnoughForAnd", Mode::And, {true, false, false}, false, false},
                      SelectionCase{"AllOpenAnd", Mode::And, {true, true, true}, false, true},
                      SelectionCase{"AHiddenUnlockableCountsAsLockedForAnd", Mode::And, {true, true, true}, true, false},
                      SelectionCase{"AHiddenUnlockableCannotOpenOr", Mode::Or, {false, false, true}, true, false}),
    [](const ::testing::TestParamInfo<SelectionCase>& info) { return info.param.name; });

}  // namespace
