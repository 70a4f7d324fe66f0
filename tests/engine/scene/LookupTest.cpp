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

}  // namespace
