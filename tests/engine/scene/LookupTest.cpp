// Look-ups by type: self, parent chain, children and the whole scene, with
// and without inactive objects.
#include <gtest/gtest.h>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class Marker : public Behaviour {};
class Other : public Behaviour {};
class SpecialMarker : public Marker {};
class Clickable {
 public:
  virtual ~Clickable() = default;
  virtual int Click() = 0;
};
// A component that is also an interface: the interface part sits at another
// address than the component part.
class ClickableOther : public Other, public Clickable {
 public:
  int Click() override { return 3; }
};

class Lookup : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  SceneObject* root = SceneObject::Create("Root");
  SceneObject* mid = tw.world.CreateObject("Mid", &root->transform());
  SceneObject* leaf = tw.world.CreateObject("Leaf", &mid->transform());
};

TEST_F(Lookup, InParentFindsSelfOrNearestAncestor) {
  Marker* onRoot = root->AddComponent<Marker>();
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), onRoot);
  Marker* onMid = mid->AddComponent<Marker>();
  EXPECT_EQ(leaf->GetComponentInParent<Marker>(), onMid);
  EXPECT_EQ(mid->GetComponentInParent<Marker>(), onMid);
  EXPECT_EQ(leaf->GetComponentInParent<Other>(), nullptr);
}

TEST_F(Lookup, InChildrenSkipsInactiveUnlessAsked) {
  leaf->AddComponent<Marker>();
  mid->AddComponent<Marker>();
  mid->SetActive(false);
  EXPECT_TRUE(root->GetComponentsInChildren<Marker>(false).empty());
  EXPECT_EQ(root->GetComponentsInChildren<Marker>(true).size(), 2u);
}

TEST_F(Lookup, WholeSceneFindIncludesPersistentObjects) {
  SceneObject* kept = SceneObject::Create("Kept");
  Marker* m = kept->AddComponent<Marker>();
  DontDestroyOnLoad(kept);
  leaf->AddComponent<Marker>();
  EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
  kept->SetActive(false);
  EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
  (void)m;
}

// Answers are remembered per pair of asked type and component type; asking
// in every order must give what a C++ cast gives.
TEST_F(Lookup, ByTypeFindsBasesInterfacesAndNothingElseWhateverTheOrderOfAsking) {
  SpecialMarker* special = root->AddComponent<SpecialMarker>();
  ClickableOther* button = mid->AddComponent<ClickableOther>();
  Marker* plain = leaf->AddComponent<Marker>();
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(root->GetComponent<Marker>(), special);
    EXPECT_EQ(root->GetComponent<SpecialMarker>(), special);
    EXPECT_EQ(root->GetComponent<Behaviour>(), special);
    EXPECT_EQ(root->GetComponent<Other>(), nullptr);
    EXPECT_EQ(leaf->GetComponent<SpecialMarker>(), nullptr);
    EXPECT_EQ(leaf->GetComponent<Marker>(), plain);
    Clickable* clickable = mid->GetComponent<Clickable>();
    ASSERT_NE(clickable, nullptr);
    EXPECT_EQ(clickable, static_cast<Clickable*>(button));
    EXPECT_EQ(clickable->Click(), 3);
    EXPECT_EQ(mid->GetComponent<Other>(), button);
    EXPECT_EQ(root->GetComponent<Clickable>(), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
  }
}

}  // namespace
