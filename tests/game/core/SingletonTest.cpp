// The three ways a manager is reached: find-or-create, find in the scene,
// register on creation.
#include <gtest/gtest.h>

#include "engine/data/Reflect.h"
#include "engine/platform/Log.h"
#include "engine/platform/LogCapture.h"
#include "game/core/SceneSingleton.h"
#include "game/core/Singleton.h"
#include "game/core/SingletonBehaviour.h"
#include "tests/support/TestWorld.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::SceneObject;

namespace {

// Checks three base classes that hand out a shared instance and differ in what happens when there
// is none, or more than one. Manager creates a persistent object on demand, Shared only searches
// the scene and may return null, and in Newest the latest component replaces the earlier one. Each
// test builds its own TestWorld first, since the objects live in it, and several start a
// LogCapture only once their setup is done.
class Manager : public Singleton<Manager> {};
// The registered name is what the created object's name and the log message contain, so both
// expectations below depend on this string.
static engine::TypeRegistration<Manager> managerType("TestManager", [](auto& t) {});

class Shared : public SceneSingleton<Shared> {};
class Newest : public SingletonBehaviour<Newest> {};

const char* kTooMany =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene "
    "might fix it.";

TEST(SingletonInstance, CreatesOnePersistentObjectWhenNoneExistsAndLogsOnce) {
  testing_support::TestWorld tw;
  LogCapture log;
  Manager* first = Manager::Instance();
  Manager* again = Manager::Instance();
  ASSERT_NE(first, nullptr);
  // The second call returns the same pointer and adds no log line, which the total of one line at
  // the end confirms.
  EXPECT_EQ(first, again);
  EXPECT_EQ(first->sceneObject().name(), "(singleton) TestManager");
  EXPECT_EQ(first->sceneObject().scene(), &tw.world.persistentScene());
  EXPECT_EQ(log.Count(LogLevel::Info,
                      "[Singleton] An instance of TestManager is needed in the scene, so '(singleton) TestManager "
                      "(SceneObject)' was created with DontDestroyOnLoad."),
            1u);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SingletonInstance, UsesTheOneInTheSceneWithoutMakingItPersistent) {
  testing_support::TestWorld tw;
  Manager* placed = SceneObject::Create("Placed")->AddComponent<Manager>();
  LogCapture log;
  EXPECT_EQ(Manager::Instance(), placed);
  EXPECT_EQ(Manager::Instance(), placed);
  EXPECT_EQ(log.Count(LogLevel::Info, "[Singleton] Using instance already created: Placed"), 1u);
  // An instance found in the scene stays in its own scene; only one created on demand goes to the
  // persistent scene.
  EXPECT_NE(placed->sceneObject().scene(), &tw.world.persistentScene());
}

TEST(SingletonInstance, TwoInTheSceneLogTheErrorAndCreateNothing) {
  testing_support::TestWorld tw;
  SceneObject::Create("A")->AddComponent<Manager>();
  SceneObject::Create("B")->AddComponent<Manager>();
  LogCapture log;
  Manager* got = Manager::Instance();
  // Even with duplicates the caller gets an instance rather than null; the error is only logged.
  EXPECT_NE(got, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, kTooMany), 1u);
  // The count is still the two objects placed above, so no third was created.
  EXPECT_EQ(tw.world.objectCount(), 2u);
}

TEST(SingletonInstance, SearchesAgainOnceItsInstanceIsDestroyed) {
  testing_support::TestWorld tw;
  SceneObject* a = SceneObject::Create("A");
  a->AddComponent<Manager>();
  // This call makes A's component the remembered instance, so the later lookup has to notice that
  // it is gone.
  Manager::Instance();
  engine::DestroyImmediate(a);
  Manager* next = SceneObject::Create("B")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), next);
}

TEST(SceneSingletonInstance, FindsInTheSceneAndForgetsOnDestruction) {
  testing_support::TestWorld tw;
  // An empty scene gives null here, and the miss is not remembered: the next lookup finds the
  // component added afterwards.
  EXPECT_EQ(Shared::Instance(), nullptr);
  SceneObject* a = SceneObject::Create("A");
  Shared* first = a->AddComponent<Shared>();
  EXPECT_EQ(Shared::Instance(), first);
  Shared* second = SceneObject::Create("B")->AddComponent<Shared>();
  // Destroying A must clear the remembered first component, so that the next lookup searches again
  // and reaches B.
  engine::DestroyImmediate(a);
  EXPECT_EQ(Shared::Instance(), second);
}

TEST(SingletonBehaviourInstance, TheNewestWinsAndTheOldObjectGoes) {
  testing_support::TestWorld tw;
  SceneObject* oldObj = SceneObject::Create("Old");
  Newest* first = oldObj->AddComponent<Newest>();
  EXPECT_EQ(Newest::Instance(), first);
  // The Ref turns false once its object is destroyed, so it can be tested after the raw pointer
  // has become unusable.
  engine::Ref<SceneObject> oldRef(oldObj);
  Newest* second = SceneObject::Create("New")->AddComponent<Newest>();
  EXPECT_EQ(Newest::Instance(), second);
  // The new instance takes over at once, but the old object is only expected to be gone after a
  // frame.
  tw.Step();
  EXPECT_FALSE(oldRef);
  EXPECT_EQ(Newest::Instance(), second);
}

}  // namespace
