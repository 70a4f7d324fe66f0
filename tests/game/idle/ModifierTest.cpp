// Modifier level formula and application, and product prices through them.
#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "game/idle/LevelController.h"
#include "game/idle/LevelModifierController.h"
#include "game/idle/ProductController.h"
#include "game/idle/StaticModifierController.h"
#include "game/idle/UpgradeController.h"
#include "game/idle/UpgradeModifierController.h"
#include "tests/game/idle/IdleTest.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;
using testing_support::EnumName;

using namespace IdleFramework;

namespace {

// Checks the arithmetic of modifiers and of the product prices built on them. Each test creates
// its entities inside the callback given to Build, sets their fields there, keeps pointers to
// those it needs and reads the results once Build has returned. A modifier works out its value
// from base, increase and level, Apply then multiplies or adds that value, and a product runs its
// base price through its modifiers in turn. Tables cover the formulas, while the single tests
// cover missing upgrades, level changes and edits to a product's modifier list.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Rows are filled by position, and max comes before min, so swapping the two in a row still
// compiles but tests a different bound.
struct LevelCase {
  IncreaseMethod method;
  float base, increase, max, min;
  int level;
  float modifier;
};

class ModifierAtLevel : public idle_test::IdleTest, public ::testing::WithParamInterface<LevelCase> {};

// Sets the upgrade's level as a field, so the value is worked out from a starting level and not
// from a series of level-ups.
TEST_P(ModifierAtLevel, FollowsItsUpgradesLevelWithinTheBound) {
  const LevelCase& c = GetParam();
  UpgradeModifierController* m = nullptr;
  Build([&] {
    auto* u = Add<UpgradeController>("U");
    u->level = c.level;
    m = Add<UpgradeModifierController>("M");
    m->upgrade = u;
    m->increaseMethod = c.method;
    m->baseModifier = c.base;
    m->modifierIncrease = c.increase;
    m->maxModifier = c.max;
    m->minModifier = c.min;
  });
  // 0.1f has no exact binary form, so 1 + 5 * 0.1f is compared with a few units of rounding
  // allowed.
  EXPECT_FLOAT_EQ(m->CurrentModifier(), c.modifier);
}

// Value adds the increase per level: 1 + 0.1 * 5 = 1.5, held to 1.3 by the max. Percent multiplies
// by the increase itself per level: 2 * 1.5 * 1.5 = 4.5, and 2 * 0.5 * 0.5 = 0.5, lifted to 1 by
// the min. The last row has a zero increase and a min above its max; the base of 2 comes back
// unchanged, with neither bound applied.
INSTANTIATE_TEST_SUITE_P(Table, ModifierAtLevel,
                         ::testing::Values(LevelCase{IncreaseMethod::Value, 1, 0.1f, kInf, -kInf, 0, 1},
                                           LevelCase{IncreaseMethod::Value, 1, 0.1f, kInf, -kInf, 1, 1.1f},
                                           LevelCase{IncreaseMethod::Value, 1, 0.1f, kInf, -kInf, 5, 1.5f},
                                           LevelCase{IncreaseMethod::Value, 1, 0.1f, 1.3f, -kInf, 5, 1.3f},
                                           LevelCase{IncreaseMethod::Percent, 2, 1.5f, kInf, -kInf, 2, 4.5f},
                                           LevelCase{IncreaseMethod::Percent, 2, -0.5f, kInf, -kInf, 2, 0.5f},
                                           LevelCase{IncreaseMethod::Percent, 2, -0.5f, kInf, 1, 2, 1},
                                           LevelCase{IncreaseMethod::Percent, 2, 0, 1, 3, 4, 2}),
                         [](const auto& info) {
                           const LevelCase& c = info.param;
                           // The bounds join the name only when finite. Rows such as the two for
                           // Value at level 5 differ in nothing but the max, and gtest needs a
                           // distinct name for each case.
                           return EnumName(c.method) + "By" + CaseName(c.increase) + "Level" + CaseName(c.level) +
                                  (std::isinf(c.max) ? "" : "Max" + CaseName(c.max)) +
                                  (std::isinf(c.min) ? "" : "Min" + CaseName(c.min));
                         });

// The result is what Apply returns for an input of 10.
struct ApplyCase {
  ModifierType type;
  bool lockedUpgrade;
  float result;
};

class ModifierApply : public idle_test::IdleTest, public ::testing::WithParamInterface<ApplyCase> {};

// Goes through Apply instead of reading the modifier, because the lock shows in what is done to
// the input: a locked modifier hands 10 back as it came.
TEST_P(ModifierApply, MultipliesOrAddsOnlyWhileItsUpgradeIsUnlocked) {
  const ApplyCase& c = GetParam();
  UpgradeModifierController* m = nullptr;
  Build([&] {
    auto* u = Add<UpgradeController>("U");
    u->unlocked = !c.lockedUpgrade;
    m = Add<UpgradeModifierController>("M");
    m->upgrade = u;
    m->type = c.type;
    m->baseModifier = 1.5f;
    // With no increase the modifier is 1.5 at whatever level the upgrade has.
    m->modifierIncrease = 0;
    // Ties the modifier's lock to that of the upgrade, which the locked row depends on.
    m->unlocksWithUpgrade = true;
  });
  EXPECT_FLOAT_EQ(m->Apply(10), c.result);
}

// 10 * 1.5 = 15 and 10 + 1.5 = 11.5; the locked row keeps 10, although its type is Multiply.
INSTANTIATE_TEST_SUITE_P(Table, ModifierApply,
                         ::testing::Values(ApplyCase{ModifierType::Multiply, false, 15},
                                           ApplyCase{ModifierType::Add, false, 11.5f},
                                           ApplyCase{ModifierType::Multiply, true, 10}),
                         [](const auto& info) {
                           return EnumName(info.param.type) + (info.param.lockedUpgrade ? "OfALockedUpgrade" : "");
                         });

class Modifiers : public idle_test::IdleTest {};

// With no upgrade the level counts as one, giving 1 + 0.5 * 1 = 1.5 and not the bare base. The
// static modifier adds its 3 to 10, and answers 3 for level 40 as well.
TEST_F(Modifiers, WithoutUpgradeUseLevelOneAndStaticOnesIgnoreTheLevel) {
  UpgradeModifierController* m = nullptr;
  StaticModifierController* s = nullptr;
  Build([&] {
    m = Add<UpgradeModifierController>("M");
    m->baseModifier = 1;
    m->modifierIncrease = 0.5f;
    s = Add<StaticModifierController>("S");
    s->modifier = 3;
    s->type = ModifierType::Add;
  });
  EXPECT_FLOAT_EQ(m->CurrentModifier(), 1.5f);
  EXPECT_FLOAT_EQ(s->Apply(10), 13);
  EXPECT_FLOAT_EQ(s->GetModifierAtLevel(40), 3);
}

TEST_F(Modifiers, UnlockingWithAMissingUpgradeIsReportedAndStaysLocked) {
  // Capturing starts before Build, so an error logged while the entities are being set up is
  // caught too.
  engine::LogCapture log;
  UpgradeModifierController* m = nullptr;
  Build([&] {
    m = Add<UpgradeModifierController>("M");
    m->unlocksWithUpgrade = true;
  });
  EXPECT_FALSE(m->Unlocked());
  // Being locked makes Apply return its input, so a missing upgrade cannot alter a price.
  EXPECT_EQ(m->Apply(10), 10);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'M' unlocks with its upgrade but has none"));
}

// Level 2 gives 10 + 5 * 2 = 20. LevelUp alone brings it to 25, with no call on the modifier, and
// Apply(2) then multiplies to 50.
TEST_F(Modifiers, LevelModifierFollowsItsLevelAndApplies) {
  LevelController* level = nullptr;
  LevelModifierController* m = nullptr;
  Build([&] {
    level = Add<LevelController>("Level");
    level->level = 2;
    m = Add<LevelModifierController>("M");
    m->level = level;
    m->baseModifier = 10;
    m->modifierIncrease = 5;
  });
  EXPECT_FLOAT_EQ(m->CurrentModifier(), 20);
  level->LevelUp();
  EXPECT_FLOAT_EQ(m->CurrentModifier(), 25);
  EXPECT_FLOAT_EQ(m->Apply(2), 50);
}

struct ProductCase {
  ModifierType first, second;
  float price;
};

class ProductPrice : public idle_test::IdleTest, public ::testing::WithParamInterface<ProductCase> {};

// Both modifiers are static, so the order in the list is the one thing that separates the two
// rows.
TEST_P(ProductPrice, AppliesItsModifiersInListOrder) {
  const ProductCase& c = GetParam();
  ProductController* p = nullptr;
  Build([&] {
    auto* a = Add<StaticModifierController>("A");
    a->type = c.first;
    // Multiply gets 2 and Add gets 5, values for which the two orders give different prices.
    a->modifier = c.first == ModifierType::Multiply ? 2 : 5;
    auto* b = Add<StaticModifierController>("B");
    b->type = c.second;
    b->modifier = c.second == ModifierType::Multiply ? 2 : 5;
    p = Add<ProductController>("P");
    p->basePrice = 10;
    p->priceModifiers = {a, b};
  });
  EXPECT_FLOAT_EQ(p->CurrentPrice(), c.price);
}

// Multiply first gives 10 * 2 + 5 = 25; Add first gives (10 + 5) * 2 = 30.
INSTANTIATE_TEST_SUITE_P(Table, ProductPrice,
                         ::testing::Values(ProductCase{ModifierType::Multiply, ModifierType::Add, 25},
                                           ProductCase{ModifierType::Add, ModifierType::Multiply, 30}),
                         [](const auto& info) {
                           return EnumName(info.param.first) + "Then" + EnumName(info.param.second);
                         });

// The base product costs 4 * 2 = 8 after its own modifier, and P takes 8 * 1.5 = 12 as its base
// price. Taking the unmodified 4 would give 6.
TEST_F(Modifiers, ProductOnABaseProductTakesItsCurrentPriceAndFollowsAddedModifiersAtTheirNextChange) {
  ProductController *base = nullptr, *p = nullptr;
  UpgradeModifierController* m = nullptr;
  UpgradeController* u = nullptr;
  Build([&] {
    base = Add<ProductController>("Base");
    base->basePrice = 4;
    auto* twice = Add<StaticModifierController>("Twice");
    twice->modifier = 2;
    base->priceModifiers = {twice};
    p = Add<ProductController>("P");
    p->baseProduct = base;
    p->baseProductPriceMethod = BaseProductMethod::CurrentPrice;
    p->baseProductIncreaseMethod = IncreaseMethod::Percent;
    p->baseProductIncrease = 1.5f;
    u = Add<UpgradeController>("U");
    m = Add<UpgradeModifierController>("M");
    m->upgrade = u;
    m->modifierIncrease = 1;
  });
  EXPECT_FLOAT_EQ(p->CurrentBasePrice(), 12);
  EXPECT_FLOAT_EQ(p->CurrentPrice(), 12);

  p->AddPriceModifier(m);
  EXPECT_FLOAT_EQ(p->CurrentPrice(), 12);  // not before the modifier's next invalidation
  // The modifier goes from 1 at level 0 to 1 + 1 = 2, and its invalidation makes the product work
  // out its price again.
  u->LevelUp();
  EXPECT_FLOAT_EQ(p->CurrentPrice(), 12 * 2);
  p->RemovePriceModifier(m);
  // A product still listening would now price with a modifier of 3, at 36. It keeps 24, since
  // removal ends the listening without recalculating.
  u->LevelUp();
  EXPECT_FLOAT_EQ(p->CurrentPrice(), 12 * 2);
  // Validate recalculates from the current list, which is empty again, so the price falls back to
  // 12.
  p->Validate();
  EXPECT_FLOAT_EQ(p->CurrentPrice(), 12);
}

}  // namespace
