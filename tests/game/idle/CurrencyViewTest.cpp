// CurrencyView: the first positive balance at once, later changes after a pulse.
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/CurrencyData.h"
#include "game/idle/CurrencyView.h"
#include "game/idle/IdleManager.h"
#include "tests/game/idle/IdleTest.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;

using namespace IdleFramework;
using engine::RectTransform;

namespace {

// One currency, its manager and one view with an icon and a label. The view is observed from
// outside, through the label's text and the icon's scale.
class CurrencyViews : public idle_test::IdleTest {
 protected:
  CurrencyData* data = Asset<CurrencyData>();
  CurrencyController* coins = nullptr;
  CurrencyView* view = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* label = nullptr;

  void Make(float start) {
    Build([&] {
      coins = Add<CurrencyController>("Coins");
      coins->id = "coins";
      coins->currencyData = data;
      coins->amount = start;
      Add<IdleManager>("Idle")->currencies = {coins};
      icon = RectTransform::CreateObject("Icon")->AddComponent<engine::Image>();
      label = RectTransform::CreateObject("Label")->AddComponent<engine::Text>();
      // A text the view would not write for a number, so a test can tell an untouched label from
      // an updated one.
      label->SetText("-");
      view = Add<CurrencyView>("View");
      view->currency = data;
      view->icon = icon;
      view->label = label;
    });
  }
  // The pulse shows as a change of this scale, which is 1 at rest.
  float iconScale() const { return icon->transform().localScale().x; }
};

// Zero is written but does not count as the first balance, so init stays false and 5 still appears
// at once. From then on a change pulses first: about 0.08 s after the change to 7 the icon has
// grown and the label still reads 5, by 0.18 s it reads 7, and by 0.38 s the icon is back at rest.
TEST_F(CurrencyViews, FromZeroToFiveShowsAtOnceThenSevenAfterAPulse) {
  Make(0);
  EXPECT_EQ(label->text(), "0");  // shown before the first frame
  EXPECT_FALSE(view->init);
  coins->SetAmount(5);
  EXPECT_EQ(label->text(), "5");
  EXPECT_TRUE(view->init);
  coins->SetAmount(7);
  EXPECT_EQ(label->text(), "5");
  tw.StepSeconds(0.08f);
  EXPECT_GT(iconScale(), 1.05f);
  EXPECT_EQ(label->text(), "5");
  tw.StepSeconds(0.1f);
  EXPECT_EQ(label->text(), "7");
  tw.StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(iconScale(), 1);
}

TEST_F(CurrencyViews, ABalanceThatWasNeverPositiveLeavesTheLabel) {
  Make(0);
  // Make has already written "0", so the mark is put back to show that the change to -3 writes
  // nothing.
  label->SetText("-");
  coins->SetAmount(-3);
  EXPECT_EQ(label->text(), "-");
  EXPECT_FLOAT_EQ(iconScale(), 1);
}

struct RoundCase {
  float amount;
  const char* shown;
};

class CurrencyViewRounding : public CurrencyViews, public ::testing::WithParamInterface<RoundCase> {};

// The balance is set before the view starts, so it appears without a pulse. Halves go to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4; FormatCoins then shortens the whole number, as in
// 12345 to 12.35K.
TEST_P(CurrencyViewRounding, ShowsTheBalanceRoundedHalfToEvenThenAbbreviated) {
  Make(GetParam().amount);
  EXPECT_EQ(label->text(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrencyViewRounding,
                         ::testing::Values(RoundCase{2.5f, "2"}, RoundCase{3.5f, "4"}, RoundCase{12345, "12.35K"},
                                           RoundCase{1234567, "1.23M"}),
                         [](const auto& info) { return CaseName(info.param.amount); });

TEST_F(CurrencyViews, StopsListeningWhileDisabled) {
  Make(5);
  view->SetEnabled(false);
  coins->SetAmount(9);
  // Longer than a whole pulse, so a view that was still listening would have shown 9 by now.
  tw.StepSeconds(0.5f);
  EXPECT_EQ(label->text(), "5");
  view->SetEnabled(true);  // catching up pulses, then shows the balance
  tw.StepSeconds(0.5f);
  EXPECT_EQ(label->text(), "9");
}

}  // namespace
