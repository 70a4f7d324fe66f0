// Transforms: world and local values, re-parenting with and without keeping
// the world pose, and finding children by name or path.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/LogCapture.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"
#include "tests/support/CaseName.h"

using namespace engine;

namespace {

// Checks that world poses follow from local values through a parent chain, and that changes to the
// chain keep them right. Most tests start from a parent with one child, set local or world values,
// and compare the result through this helper, which allows 1e-4 per axis for rounding in the
// rotation and matrix arithmetic. Two suites are parameterised: one re-parents with and without
// keeping the world pose, the other mixes moves and reads to exercise the cached poses. The last
// test builds a tree outside the world and commits it only at the end.
void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformFixture : public ::testing::Test {
 protected:
  // Must stay the first member: the initialisers below create objects in this world, and members
  // are built in the order they are declared.
  testing_support::TestWorld tw;
  SceneObject* parent = SceneObject::Create("Parent");
  SceneObject* child = tw.world.CreateObject("Child", &parent->transform());
};

TEST_F(TransformFixture, ChildFollowsParentTranslationRotationAndScale) {
  parent->transform().SetPosition(Vector3(1, 2, 3));
  parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  parent->transform().SetLocalScale(Vector3(2, 2, 2));
  child->transform().SetLocalPosition(Vector3(0, 0, 1));
  // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw from +z to +x,
  // giving (2, 0, 0), and then moved by (1, 2, 3) to (3, 2, 3).
  ExpectNear(child->transform().position(), Vector3(3, 2, 3));
  ExpectNear(child->transform().forward(), Vector3(1, 0, 0));
  ExpectNear(child->transform().lossyScale(), Vector3(2, 2, 2));
}

TEST_F(TransformFixture, SettingWorldPositionUnderARotatedParentWritesTheRightLocal) {
  parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  child->transform().SetPosition(Vector3(5, 0, 0));
  // The parent's yaw turns local +z into world +x, so reaching world (5, 0, 0) takes a local value
  // of (0, 0, 5). The next check goes back the other way: an object's own position is the origin
  // of its local space.
  ExpectNear(child->transform().localPosition(), Vector3(0, 0, 5));
  ExpectNear(child->transform().InverseTransformPoint(child->transform().position()), Vector3());
}

struct ReparentCase {
  bool worldPositionStays;
  Vector3 expectedWorld;
};

class Reparent : public TransformFixture, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(Reparent, KeepsWorldPoseOnlyWhenAsked) {
  SceneObject* other = SceneObject::Create("Other");
  other->transform().SetPosition(Vector3(10, 0, 0));
  child->transform().SetLocalPosition(Vector3(1, 0, 0));
  // The first parent sits at the origin, so the child is at world (1, 0, 0) before the move.
  // Keeping the world pose leaves it there; keeping the local one puts it at 10 + 1 = 11 under the
  // new parent.
  child->transform().SetParent(&other->transform(), GetParam().worldPositionStays);
  EXPECT_EQ(child->transform().parent(), &other->transform());
  ExpectNear(child->transform().position(), GetParam().expectedWorld);
  // The old parent has to drop the child as well, or it would be listed under two parents.
  EXPECT_EQ(parent->transform().childCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Both, Reparent,
                         ::testing::Values(ReparentCase{true, Vector3(1, 0, 0)},
                                           ReparentCase{false, Vector3(11, 0, 0)}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ within the suite, so the flag is turned into a word.
                           return std::string(info.param.worldPositionStays ? "WorldPositionStays" : "LocalPoseKept");
                         });

TEST_F(TransformFixture, FindWalksNamesAndSlashPaths) {
  SceneObject* grand = tw.world.CreateObject("Grand", &child->transform());
  EXPECT_EQ(parent->transform().Find("Child"), &child->transform());
  EXPECT_EQ(parent->transform().Find("Child/Grand"), &grand->transform());
  // A bare name matches direct children only. The grandchild is found only through its full path
  // from the object that is asked.
  EXPECT_EQ(parent->transform().Find("Grand"), nullptr);
  EXPECT_EQ(parent->transform().Find("Child/Nope"), nullptr);
}

TEST_F(TransformFixture, AnObjectCannotBecomeItsOwnDescendantAndTheRefusalSaysWhy) {
  // Has to exist before the refused calls, since it counts the warnings logged during its
  // lifetime.
  LogCapture log;
  SceneObject* grand = tw.world.CreateObject("Grand", &child->transform());
  // Accepting this would close a loop from parent to child to grandchild and back, and a walk up
  // the parents would never end. The call changes nothing and logs one warning that names both
  // paths.
  parent->transform().SetParent(&grand->transform());
  EXPECT_EQ(parent->transform().parent(), nullptr);
  EXPECT_EQ(child->transform().parent(), &parent->transform());
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "SetParent refused: 'Parent' cannot move under 'Parent/Child/Grand', which is below it; "
                      "the hierarchy stays as it was"),
            1u);
  // Being one's own parent is the shortest such loop. It has a message of its own, and the child
  // stays where it was.
  child->transform().SetParent(&child->transform());
  EXPECT_EQ(child->transform().parent(), &parent->transform());
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "SetParent refused: 'Parent/Child' cannot be its own parent; the hierarchy stays as it was"),
            1u);
}

TEST_F(TransformFixture, ReparentingUnderAnInactiveObjectDeactivatesInHierarchy) {
  SceneObject* off = SceneObject::Create("Off");
  off->SetActive(false);
  child->transform().SetParent(&off->transform());
  // Re-parenting leaves the object's own flag alone. Only the combined state changes, because it
  // also depends on the new ancestor.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
}

}  // namespace

// World poses (and their inverses) are cached and made stale by a change
// above them; a change stops marking where a pose is stale already. Whatever
// was read in between, every pose read afterwards is the one its local
// values give.
namespace {

// The moves make cached poses stale, the reads refill the world pose, and the inverts refill the
// inverse, which can be stale or fresh separately from the pose.
enum class Op { MoveParent, MoveChild, ReadChild, ReadGrandchild, InvertChild, InvertGrandchild };

struct StaleCase {
  const char* name;
  std::vector<Op> ops;
};

// GoogleTest finds this overload by the argument's type and uses it to print the parameter, so a
// failure shows the sequence's name.
void PrintTo(const StaleCase& c, std::ostream* os) { *os << c.name; }

class StalePoses : public TransformFixture, public ::testing::WithParamInterface<StaleCase> {};

TEST_P(StalePoses, EveryPoseReadIsTheOneItsLocalValuesGive) {
  SceneObject* grand = tw.world.CreateObject("Grand", &child->transform());
  Transform& p = parent->transform();
  Transform& c = child->transform();
  Transform& g = grand->transform();
  c.SetLocalPosition(Vector3(0, 1, 0));
  g.SetLocalPosition(Vector3(0, 0, 1));
  // Besides checking the start values, this read fills the caches, so each sequence begins with
  // fresh poses and its first move has something to make stale.
  ExpectNear(g.position(), Vector3(0, 1, 1));
  // Grows with each operation so that no two moves write the same value, and a pose left over from
  // an earlier move can't match by chance. Parent, child, parent gives parent x = 10, child y = 2,
  // parent x = 30, so the child ends at (30, 2, 0).
  float step = 0;
  for (Op op : GetParam().ops) {
    step += 1;
    switch (op) {
      case Op::MoveParent: p.SetLocalPosition(Vector3(step * 10, 0, 0)); break;
      case Op::MoveChild: c.SetLocalPosition(Vector3(0, step, 0)); break;
      // The result is dropped on purpose; the call is here for its effect on the cache.
      case Op::ReadChild: c.position(); break;
      case Op::ReadGrandchild: g.position(); break;
      case Op::InvertChild: c.worldToLocalMatrix(); break;
      case Op::InvertGrandchild: g.worldToLocalMatrix(); break;
    }
  }
  // Nothing in this tree is rotated or scaled, so a world position is the plain sum of the local
  // ones. That gives an expected value that doesn't go through the cached poses.
  const Vector3 expectedChild = p.localPosition() + c.localPosition();
  // The deepest object is read first. Reading the child beforehand would refresh it and could hide
  // a grandchild that was never marked stale.
  ExpectNear(g.position(), expectedChild + g.localPosition());
  ExpectNear(c.position(), expectedChild);
  ExpectNear(g.localToWorldMatrix().MultiplyPoint3x4(Vector3()), expectedChild + g.localPosition());
  ExpectNear(c.InverseTransformPoint(expectedChild), Vector3());
  ExpectNear(g.InverseTransformPoint(expectedChild + g.localPosition()), Vector3());
}

// Each sequence ends with a move, so the final reads always follow a change. The reads in between
// leave some levels fresh and others stale, which is where a mark that stops too early would miss
// an object.
INSTANTIATE_TEST_SUITE_P(
    Sequences, StalePoses,
    ::testing::Values(
        StaleCase{"ParentChildParentNothingRead", {Op::MoveParent, Op::MoveChild, Op::MoveParent}},
        StaleCase{"ParentChildParentChildReadBetween",
                  {Op::MoveParent, Op::ReadChild, Op::MoveChild, Op::MoveParent}},
        StaleCase{"ParentReadGrandchildChildParent",
                  {Op::MoveParent, Op::ReadGrandchild, Op::MoveChild, Op::MoveParent}},
        StaleCase{"ParentReadChildParent", {Op::MoveParent, Op::ReadChild, Op::MoveParent}},
        StaleCase{"ChildReadGrandchildParentParent",
                  {Op::MoveChild, Op::ReadGrandchild, Op::MoveParent, Op::ReadChild, Op::MoveParent}},
        StaleCase{"InvertChildParent", {Op::InvertChild, Op::MoveParent}},
        StaleCase{"InvertGrandchildParentInvertChildParent",
                  {Op::InvertGrandchild, Op::MoveParent, Op::InvertChild, Op::MoveParent}},
        StaleCase{"InvertGrandchildChild", {Op::InvertGrandchild, Op::MoveChild}}),
    testing_support::ByName{});

// A staged child whose pose was read before it was hung under its parent
// (a loader placing a part it built on its own) follows that parent.
TEST(StalePosesOfStagedTrees, AChildReadBeforeItWasAttachedFollowsItsNewParent) {
  testing_support::TestWorld tw;
  std::unique_ptr<SceneObject> root = World::CreateStagedObject("Root");
  root->transform().SetLocalPosition(Vector3(10, 0, 0));
  std::unique_ptr<SceneObject> mid = World::CreateStagedObject("Mid");
  mid->transform().SetLocalPosition(Vector3(0, 5, 0));
  // Taken before the move below, which leaves mid empty. The object itself stays at the same
  // address under its new owner.
  SceneObject& midRef = *mid;
  World::AddStagedChild(*root, std::move(mid));
  std::unique_ptr<SceneObject> part = World::CreateStagedObject("Part");
  part->transform().SetLocalPosition(Vector3(1, 0, 0));
  // Caches the world pose (1, 0, 0) while the part has no parent. Without this read, the test
  // wouldn't show whether attaching makes an older pose stale.
  ExpectNear(part->transform().position(), Vector3(1, 0, 0));
  SceneObject* raw = part.get();
  World::AddStagedChild(midRef, std::move(part));
  tw.world.Commit(std::move(root));
  // The chain adds up to (10, 0, 0) + (0, 5, 0) + (1, 0, 0) = (11, 5, 0). A pose kept from before
  // the attachment would still say (1, 0, 0).
  ExpectNear(raw->transform().position(), Vector3(11, 5, 0));
}

}  // namespace
