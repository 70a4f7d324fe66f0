// Actor-type names: member names in value order, designer display names from
// the settings asset, and look-ups by either.
#include <gtest/gtest.h>

#include "engine/data/AssetDatabase.h"
#include "game/arcade/InteractionManager.h"
#include "game/arcade/InteractionManagerUtility.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(InteractionManagerUtilityTest, ActorTypesAreInUnsignedValueOrderWithTheTopBitLast) {
  const auto& names = InteractionManagerUtility::actorTypeNames();
  const auto& values = InteractionManagerUtility::actorTypeValues();
  ASSERT_EQ(names.size(), 33u);
  EXPECT_EQ(names[0], "None");
  EXPECT_EQ(names[1], "Player");
  EXPECT_EQ(names[2], "Enemy");
  EXPECT_EQ(names.back(), "InteractionActorType31");
  EXPECT_EQ(values.back(), static_cast<std::int32_t>(0x80000000u));
  EXPECT_EQ(InteractionManagerUtility::interactionTypeNames().size(), 32u);
}

class ActorTypeNames : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  testing_support::TempDir assets;
  void SetUp() override {
    std::string names = "[\"\", \"\", \"\", \"\", \"\", \"Follower\"";
    for (int i = 6; i < 32; ++i) names += ", \"\"";
    names += "]";
    assets.Write("data/InteractionManagerSettings.json",
                 "{\"type\": \"InteractionManagerSettings\", \"actorTypes\": " + names + "}");
    engine::AssetDatabase::Get().SetRoot(assets.path());
  }
};

TEST_F(ActorTypeNames, LookUpByMemberOrDisplayName) {
  EXPECT_EQ(InteractionManager::NameToActorType("Enemy"), 1);
  EXPECT_EQ(InteractionManager::NameToActorType("Player"), 0);
  EXPECT_EQ(InteractionManager::NameToActorType("Follower"), 4);
  EXPECT_EQ(InteractionManager::NameToActorType(""), -1);
  EXPECT_EQ(InteractionManager::NameToActorType("Nobody"), -1);
}

TEST_F(ActorTypeNames, PickerListsFixedNamesAndTheNamedGenericOnes) {
  EXPECT_EQ(InteractionManager::actorTypes(),
            (std::vector<std::string>{"Player", "Enemy", "Bullet", "Soldier", "Follower"}));
}

}  // namespace
