// The shared object utilities: toggling, destroying children, finding by
// name, random ranges, flags and the change-reporting setters.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/reflect/EnumInfo.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/core/EnumExtensions.h"
#include "game/core/LookAt.h"
#include "game/core/ObjectExtensions.h"
#include "game/core/RandomUtility.h"
#include "game/core/SetPropertyUtility.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Exercises small helpers for objects, random numbers, enum flags, property setters and the
// component that turns towards the camera. Tests that need a scene use the fixture's world and
// mostly its parent object, while the others run without either. DestroyChildren behaves
// differently in and out of play, so its tests set the global playing flag first. Helpers that
// change a value return whether it really changed, and the tests check that result as well as the
// value.
class ObjectUtilities : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  SceneObject* parent = SceneObject::Create("Parent");
};

TEST_F(ObjectUtilities, ToggleActiveReportsOnlyAChangeOfTheOwnFlag) {
  SceneObject* child = tw.world.CreateObject("Child", &parent->transform());
  // With the parent off, the child is inactive in the scene although its own flag is still on,
  // which keeps the two notions apart in the checks below.
  parent->SetActive(false);
  EXPECT_FALSE(ObjectExtensions::ToggleActive(*child, true));  // own flag already on, parent aside
  EXPECT_TRUE(ObjectExtensions::ToggleActive(*child, false));
  EXPECT_FALSE(child->activeSelf());
  EXPECT_FALSE(ObjectExtensions::ToggleActive(child->transform(), false));
}

TEST_F(ObjectUtilities, DestroyChildrenDetachesEachInOrderBeforeTheCallback) {
  Application::SetPlaying(true);
  std::vector<std::string> seen;
  // A Ref turns false once its object is destroyed, so it can be asked after the step, when a raw
  // pointer would dangle.
  std::vector<Ref<SceneObject>> refs;
  for (const char* n : {"a", "b", "c"}) refs.emplace_back(tw.world.CreateObject(n, &parent->transform()));
  ObjectExtensions::DestroyChildren(parent->transform(), [&](Transform& child) {
    // The child has left its parent but is still alive, so the callback may read its name or move
    // it elsewhere.
    EXPECT_EQ(child.parent(), nullptr);
    seen.push_back(child.sceneObject().name());
  });
  EXPECT_EQ(parent->transform().childCount(), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(refs[0]);  // destruction waits for the end of the frame
  tw.Step();
  for (auto& r : refs) EXPECT_FALSE(r);
  // The flag is global and could carry over into other tests, so it is switched off again.
  Application::SetPlaying(false);
}

TEST_F(ObjectUtilities, DestroyChildrenOutsideThePlayLoopDestroysAtOnceWithoutCallback) {
  Application::SetPlaying(false);
  Ref<SceneObject> child(tw.world.CreateObject("c", &parent->transform()));
  bool called = false;
  ObjectExtensions::DestroyChildren(parent->transform(), [&](Transform&) { called = true; });
  // Gone without any step, unlike in play, where the object lives until the frame ends. The
  // callback is not called here, so code must not count on it outside play.
  EXPECT_FALSE(child);
  EXPECT_FALSE(called);
}

TEST_F(ObjectUtilities, FindObjectFollowsNamesAndPaths) {
  SceneObject* a = tw.world.CreateObject("A", &parent->transform());
  SceneObject* b = tw.world.CreateObject("B", &a->transform());
  Camera* cam = b->AddComponent<Camera>();
  EXPECT_EQ(ObjectExtensions::FindObject<Camera>(parent->transform(), "A/B", true), cam);
  // A exists but has no camera, and the one on its child B is not taken instead. Z does not exist
  // at all. Both cases give null.
  EXPECT_EQ(ObjectExtensions::FindObject<Camera>(parent->transform(), "A"), nullptr);
  EXPECT_EQ(ObjectExtensions::FindObject<Camera>(parent->transform(), "Z"), nullptr);
}

TEST(RandomUtilityRange, IntegerBoundsAndErrors) {
  // Equal bounds return that bound, although the upper bound is otherwise excluded: 0 to 3 yields
  // 0, 1 or 2. Reversed bounds such as 4 and 2 throw.
  EXPECT_EQ(RandomUtility::Range(5, 5), 5);
  for (int i = 0; i < 200; ++i) {
    int v = RandomUtility::Range(0, 3);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
  }
  EXPECT_THROW(RandomUtility::Range(4, 2), std::out_of_range);
}

TEST(RandomUtilityRange, PointsLieOnTheSegmentBetweenTheBounds) {
  for (int i = 0; i < 50; ++i) {
    // One random factor serves all three coordinates: a factor of 0.5 gives (0.5, 1, 1.5), so y is
    // twice x and z three times x. A separate draw for each axis would leave the segment.
    Vector3 p = RandomUtility::Range(Vector3(0, 0, 0), Vector3(1, 2, 3));
    EXPECT_NEAR(p.y, 2 * p.x, 1e-5f);
    EXPECT_NEAR(p.z, 3 * p.x, 1e-5f);
    EXPECT_GE(p.x, 0.0f);
    EXPECT_LT(p.x, 1.0f);
  }
}

enum class Access { None = 0, Read = 1, Write = 2, Exec = 4, ReadWrite = 3 };
// The members are listed out of numeric order, so the ascending result expected below cannot
// simply be the order of this list.
static EnumRegistration<Access> accessEnum("Access", {{"ReadWrite", Access::ReadWrite}, {"None", Access::None},
                                                      {"Read", Access::Read}, {"Write", Access::Write},
                                                      {"Exec", Access::Exec}}, true);

TEST(EnumExtensionsGetFlags, AscendingMembersWhoseBitsAreAllSetZeroIncluded) {
  // 3 is 011 in binary. None needs no bits, Read is 001, Write is 010 and ReadWrite is 011, so all
  // four are contained; Exec is 100 and drops out.
  auto flags = EnumExtensions::GetFlags(static_cast<Access>(3));
  EXPECT_EQ(flags, (std::vector<Access>{Access::None, Access::Read, Access::Write, Access::ReadWrite}));
  EXPECT_EQ(EnumExtensions::GetFlags(Access::None), std::vector<Access>{Access::None});
}

// Equality goes by the text, so two separate objects can count as the same value.
struct Named {
  std::string n;
  bool operator==(const Named& o) const { return n == o.n; }
};

TEST(SetPropertyUtilitySetClass, ChangesOnlyWhenTheValueDiffers) {
  auto a = std::make_shared<Named>(Named{"a"});
  auto a2 = std::make_shared<Named>(Named{"a"});
  auto b = std::make_shared<Named>(Named{"b"});
  std::shared_ptr<Named> cur;
  EXPECT_FALSE(SetPropertyUtility::SetClass(cur, std::shared_ptr<Named>()));
  EXPECT_TRUE(SetPropertyUtility::SetClass(cur, a));
  EXPECT_FALSE(SetPropertyUtility::SetClass(cur, a2));  // equal by the type's own equality
  // Shared pointers compare by address, so this shows that cur still holds a and was not swapped
  // for its equal a2.
  EXPECT_EQ(cur, a);
  EXPECT_TRUE(SetPropertyUtility::SetClass(cur, b));
  // Going from a value to null is a change, whereas null to null at the top was none.
  EXPECT_TRUE(SetPropertyUtility::SetClass(cur, std::shared_ptr<Named>()));
  EXPECT_EQ(cur, nullptr);
}

TEST_F(ObjectUtilities, LookAtFacesTheMainCameraByDefaultWithAnExtraTurn) {
  SceneObject* camObj = SceneObject::Create("Cam");
  // No target is given to the LookAt below, so this tag is what makes the camera the main one for
  // it to face.
  camObj->SetTag("MainCamera");
  camObj->AddComponent<Camera>();
  camObj->transform().SetPosition(Vector3(0, 0, 10));
  SceneObject* obj = SceneObject::Create("Looker");
  LookAt* look = obj->AddComponent<LookAt>();
  tw.Step();
  // The object stands at the origin and the camera at z 10, so facing it means looking along
  // positive z.
  EXPECT_NEAR(obj->transform().forward().z, 1.0f, 1e-4f);
  // The extra turn is added to the facing direction: half a turn about y flips forward from z 1 to
  // z -1.
  look->rotation = Vector3(0, 180, 0);
  tw.Step();
  EXPECT_NEAR(obj->transform().forward().z, -1.0f, 1e-4f);
}

}  // namespace
