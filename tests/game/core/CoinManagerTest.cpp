// The coin balance lives in the preference store and is shown abbreviated.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/LogCapture.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/CoinManager.h"
#include "tests/support/TestWorld.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;

using engine::PreferenceStore;

namespace {

// Checks first how a number becomes text for balances and prices, then how CoinManager keeps the
// balance under the "coins" key of the preference store. The store is the authority: an addition
// reads it, adds and writes back, and the coins field follows the result. Labels are refreshed on
// physics steps, so tests that look at text or at the start-up read step the world first, while
// additions work without that.
struct DisplayCase {
  float number;
  const char* coins;
  const char* price;
};

class CoinDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(CoinDisplay, PicksTheRowAndCutsAtTheLastShownDigit) {
  EXPECT_EQ(CoinManager::DisplayCoins(GetParam().number), GetParam().coins);
  EXPECT_EQ(CoinManager::DisplayPrice(GetParam().number), GetParam().price);
}

// The row is picked from the raw number and the text is made afterwards. So 999.6 stays in the
// plain row and rounds to "1000" without a comma, and 9999.6 becomes "10,000", not "10K". Negative
// numbers use the plain row too, hence "-1235", and -0.4 must not come out as "-0". Zeros at the
// end are dropped, as in "10K", yet 12300 must keep its 3 although 12.3 has no exact binary form.
// The Qi row has no successor, so 2^70 runs on to "1180.5Qi".
INSTANTIATE_TEST_SUITE_P(Numbers, CoinDisplay,
                         ::testing::Values(DisplayCase{0, "0", "0"}, DisplayCase{999.6f, "1000", "1000"},
                                           DisplayCase{-1234.5f, "-1235", "-1235"}, DisplayCase{-0.4f, "0", "0"},
                                           DisplayCase{1000, "1,000", "1,000"}, DisplayCase{1234.5f, "1,235", "1,235"},
                                           DisplayCase{9999.6f, "10,000", "10,000"},
                                           // From 10,000 up the number is cut, not rounded.
                                           DisplayCase{10000, "10K", "10K"}, DisplayCase{12345, "12.3K", "12.3K"},
                                           DisplayCase{12399, "12.3K", "12.3K"}, DisplayCase{12300, "12.3K", "12.3K"},
                                           DisplayCase{99999, "99.9K", "99.9K"}, DisplayCase{100000, "100K", "100K"},
                                           DisplayCase{999999, "999K", "999K"}, DisplayCase{1234567, "1.23M", "1.23M"},
                                           DisplayCase{45678900, "45.6M", "45.6M"},
                                           DisplayCase{987654336, "987M", "987M"}, DisplayCase{15e9f, "15B", "15B"},
                                           // 2^34 and 2^42: exact floats where the price shows one decimal fewer.
                                           DisplayCase{17179869184.0f, "17.17B", "17.1B"},
                                           DisplayCase{4398046511104.0f, "4.39T", "4.3T"},
                                           DisplayCase{1125899906842624.0f, "1.1Qa", "1.1Qa"},
                                           DisplayCase{1180591620717411303424.0f, "1180.5Qi", "1180.5Qi"},
                                           DisplayCase{std::numeric_limits<float>::quiet_NaN(), "NaN", "NaN"}),
                         [](const auto& info) { return CaseName(info.param.number); });

// A bound written as a number lands in the band it opens, although as a float
// 1e11, 1e12, 1e15 and 1e18 are a little below it (1e11 is 99,999,997,952:
// cut at the price's one decimal it is 99.9B).
INSTANTIATE_TEST_SUITE_P(BandBounds, CoinDisplay,
                         ::testing::Values(DisplayCase{1e9f, "1B", "1B"}, DisplayCase{1e11f, "100B", "99.9B"},
                                           DisplayCase{1e12f, "1T", "1T"}, DisplayCase{1e15f, "1Qa", "1Qa"},
                                           DisplayCase{1e18f, "1Qi", "1Qi"}),
                         [](const auto& info) { return CaseName(info.param.number); });

// Make creates the component but does not step the world, so its start-up code runs at the first
// Step. A test that needs a stored balance from the beginning writes it before that.
class CoinManagerTest : public ::testing::Test {
 protected:
  CoinManager* Make() { return engine::SceneObject::Create("Coins")->AddComponent<CoinManager>(); }
  PreferenceStore& store() { return PreferenceStore::Current(); }
  testing_support::TestWorld tw;
};

TEST_F(CoinManagerTest, StartReadsTheStoredBalanceAndLogsTheCheck) {
  store().SetFloat("coins", 42.5f);
  // Has to exist before the step, since the message is logged when the component starts.
  engine::LogCapture log;
  CoinManager* coins = Make();
  tw.Step();
  EXPECT_FLOAT_EQ(coins->coins, 42.5f);
  EXPECT_EQ(log.Count(engine::LogLevel::Debug, "is nan False"), 1u);
}

TEST_F(CoinManagerTest, AddingAddsToTheStoredBalance) {
  CoinManager* coins = Make();
  coins->AddCoins(5);
  // The fallback of -1 tells a missing key apart from a balance of 0.
  EXPECT_FLOAT_EQ(store().GetFloat("coins", -1), 5);
  coins->AddCoins(2.5f);
  EXPECT_FLOAT_EQ(store().GetFloat("coins", -1), 7.5f);
  EXPECT_FLOAT_EQ(coins->coins, 7.5f);
}

TEST_F(CoinManagerTest, AddingNotANumberLeavesTheStoredBalance) {
  store().SetFloat("coins", 10);
  CoinManager* coins = Make();
  // Any sum with NaN is NaN, so storing it once would spoil each later addition. The coins field
  // goes back to the stored 10 as well.
  coins->AddCoins(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(store().GetFloat("coins", -1), 10);
  EXPECT_FLOAT_EQ(coins->coins, 10);
}

TEST_F(CoinManagerTest, AnInfiniteBalanceIsShownButTheStoreKeepsItsLastFiniteValue) {
  store().SetFloat("coins", 10);
  CoinManager* coins = Make();
  auto* label = engine::SceneObject::Create("Label")->AddComponent<engine::Text>();
  coins->coinsText = {label};
  tw.Step();
  // Capturing begins after the first step, so the error count covers the addition and not the
  // start-up.
  engine::LogCapture log;
  coins->AddCoins(std::numeric_limits<float>::infinity());
  // The field and the store part ways here: memory and label show infinity while the store stays
  // at 10. That is why adding 5 below gives 15 and not infinity.
  EXPECT_EQ(coins->coins, std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(store().GetFloat("coins", -1), 10);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "the store is not asked to keep what it cannot";
  tw.Step(2);
  EXPECT_EQ(label->text(), "Infinity");
  // The next addition starts again from the stored balance.
  coins->AddCoins(5);
  EXPECT_FLOAT_EQ(coins->coins, 15);
  EXPECT_FLOAT_EQ(store().GetFloat("coins", -1), 15);
}

TEST_F(CoinManagerTest, ABalanceStoredAsAnotherKindReadsAsZeroAndTheNextAdditionRepairsIt) {
  // Text under the key cannot be read as a number and counts as 0. The addition then writes 0 + 3
  // as a float, which also replaces the kind of the entry.
  store().SetString("coins", "lots");
  CoinManager* coins = Make();
  tw.Step();
  EXPECT_EQ(coins->coins, 0);
  coins->AddCoins(3);
  EXPECT_EQ(store().KindOf("coins"), engine::PreferenceKind::Float);
  EXPECT_FLOAT_EQ(store().GetFloat("coins", -1), 3);
}

TEST_F(CoinManagerTest, AnotherWritersChangeIsTheBaseOfTheNextAddition) {
  store().SetFloat("coins", 100);
  CoinManager* coins = Make();
  tw.Step();
  // The component has already read 100 by now. Adding to that copy would give 105 and wipe out the
  // other writer's change; reading the store again gives 55.
  store().SetFloat("coins", 50);
  coins->AddCoins(5);
  EXPECT_FLOAT_EQ(store().GetFloat("coins", -1), 55);
  EXPECT_FLOAT_EQ(coins->coins, 55);
}

TEST_F(CoinManagerTest, EveryPhysicsStepShowsTheBalanceOnEachLabel) {
  CoinManager* coins = Make();
  auto* a = engine::SceneObject::Create("A")->AddComponent<engine::Text>();
  auto* b = engine::SceneObject::Create("B")->AddComponent<engine::Text>();
  // The empty slot sits in the middle, so b gets its text only if the loop skips the gap and goes
  // on.
  coins->coinsText = {a, nullptr, b};
  store().SetFloat("coins", 12345);
  tw.Step(2);
  EXPECT_EQ(a->text(), "12.3K");
  EXPECT_EQ(b->text(), "12.3K");
}

}  // namespace
