// Spawn copies serialized fields, re-points references inside the copied
// subtree, keeps the others, keeps active flags and wakes the copy at once.
#include <gtest/gtest.h>

#include "engine/data/Spawner.h"
#include "tests/engine/data/DataFixture.h"

using namespace engine;
using data_test::DataTest;
using data_test::Holder;

namespace {

// Builds an object with one child and a second object outside it, then copies the first with Spawn
// and compares copy and original. SetUp gives the original a reference of each sort: to the
// child's component, to the outside object, inside a list entry and in a persistent event call.
// The tests then tell from addresses and counters whether the copy points into itself or back at
// the original.
class Spawning : public DataTest {
 protected:
  SceneObject* outside = SceneObject::Create("Outside");
  SceneObject* original = SceneObject::Create("Original");
  SceneObject* child = tw.world.CreateObject("Child", &original->transform());
  Holder* rootHolder = original->AddComponent<Holder>();
  Holder* childHolder = child->AddComponent<Holder>();

  void SetUp() override {
    rootHolder->count = 5;
    // A value unlike the default: a copy that showed 42 would have taken over a field that is not
    // serialized.
    rootHolder->notSerialized = 42;
    rootHolder->peer = childHolder;
    rootHolder->target = &outside->transform();
    rootHolder->entries.push_back({"k", 1, &child->transform()});
    rootHolder->onDone.AddPersistentCall(childHolder, "Bump");
    // The child is switched off here so that a copy has one active and one inactive Holder to
    // compare.
    child->SetActive(false);
  }
};

TEST_F(Spawning, CopiesSerializedFieldsAndRepointsInnerReferences) {
  SceneObject* copy = Spawn(*original);
  Holder* h = copy->GetComponent<Holder>();
  Holder* copiedChild = copy->transform().Find("Child")->GetComponent<Holder>();
  EXPECT_EQ(h->count, 5);
  EXPECT_EQ(h->notSerialized, 0);
  EXPECT_EQ(h->peer.get(), copiedChild);
  EXPECT_EQ(h->target.get(), &outside->transform());
  EXPECT_EQ(h->entries[0].where.get(), &copiedChild->transform());
  h->onDone.Invoke();
  // A Holder's count starts at -1, so one Bump on the copied child gives 0. The original child
  // staying at -1 shows that the event call was re-pointed too.
  EXPECT_EQ(copiedChild->count, 0);
  EXPECT_EQ(childHolder->count, -1);
}

TEST_F(Spawning, KeepsActiveFlagsAndWakesOnlyActiveComponents) {
  SceneObject* copy = Spawn(*original);
  SceneObject* copiedChild = &copy->transform().Find("Child")->sceneObject();
  EXPECT_FALSE(copiedChild->activeSelf());
  EXPECT_EQ(copy->GetComponent<Holder>()->awakeCount, 1);
  EXPECT_EQ(copiedChild->GetComponent<Holder>()->awakeCount, 0);
}

TEST_F(Spawning, PlacesTheCopyAtAWorldPoseUnderAParent) {
  // The parent is moved away from the origin so that world and local positions differ. A pose
  // wrongly taken as local would end at (11, 2, 3) and not at (1, 2, 3).
  outside->transform().SetPosition(Vector3(10, 0, 0));
  SceneObject* copy = Spawn(*original, Vector3(1, 2, 3), Quaternion::identity(), &outside->transform());
  EXPECT_EQ(copy->transform().parent(), &outside->transform());
  EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 3));
}

TEST_F(Spawning, SpawningAComponentReturnsTheCopysMatchingComponent) {
  Holder* copy = Spawn(*rootHolder);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, rootHolder);
  EXPECT_EQ(copy->count, 5);
}

}  // namespace
