// The life cycle every component relies on: creation order in a batch,
// activation, the frame's Start/Update, deferred and immediate destruction.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/data/Reflect.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Drives a TestWorld frame by frame and compares the callbacks that ran with the order the engine
// promises. Probe components append "label.Callback" to this shared list, and each LifeCycle test
// compares all or part of it with an exact sequence, so a missing, extra or misplaced call fails.
// Make wraps adding a probe in a batch so that the label is set before the first callback uses it.
// Where destruction matters, Ref handles show whether the object still exists. The world-system
// test at the end keeps no list and counts steps in the systems themselves.
std::vector<std::string> g_calls;

class Probe : public Behaviour {
 public:
  std::string label = "probe";
  void Awake() override { g_calls.push_back(label + ".Awake"); }
  void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
  void Start() override { g_calls.push_back(label + ".Start"); }
  void Update() override { g_calls.push_back(label + ".Update"); }
  void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

class EarlyProbe : public Probe {};
class LateProbe : public Probe {};

TypeRegistration<Probe> probeType("Probe", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("label", &Probe::label);
});
// The orders place these two around a plain Probe, which sets none: -500 runs before it and 10
// after it. The tests add them in a different sequence, so a pass can't come from creation order
// alone.
TypeRegistration<EarlyProbe> earlyType("EarlyProbe", [](auto& t) { t.template Base<Probe>().Order(-500); });
TypeRegistration<LateProbe> lateType("LateProbe", [](auto& t) { t.template Base<Probe>().Order(10); });

// Adds a probe with its label set before Awake (a batch defers Awake to its end).
template <class T>
T* Make(SceneObject& obj, const std::string& label) {
  // Batches nest. When a test already has one open, the EndBatch below closes only this inner one
  // and the callbacks wait for the outer EndBatch. With no outer batch, Awake and OnEnable of an
  // active object have run by the time Make returns.
  World::Current().BeginBatch();
  T* p = obj.AddComponent<T>();
  p->label = label;
  World::Current().EndBatch();
  return p;
}

class LifeCycle : public ::testing::Test {
 protected:
  // The list is global and outlives each fixture, so entries from an earlier test would otherwise
  // lead the next test's sequence.
  void SetUp() override { g_calls.clear(); }
  testing_support::TestWorld tw;
};

TEST_F(LifeCycle, BatchRunsAwakeAndEnableInExecutionOrderBeforeAnyStart) {
  tw.world.BeginBatch();
  SceneObject* a = SceneObject::Create("A");
  // Labels are set after AddComponent, so Awake in a batch sees them: that is the point of batching.
  Make<LateProbe>(*a, "late");
  Make<Probe>(*a, "plain");
  Make<EarlyProbe>(*a, "early");
  tw.world.EndBatch();
  tw.Step();
  // Awake and OnEnable run as a pair for each component, while Start and Update are separate
  // passes over all of them. That is why early.OnEnable comes before plain.Awake, yet late.Start
  // comes before early.Update.
  std::vector<std::string> expected = {"early.Awake", "early.OnEnable", "plain.Awake", "plain.OnEnable",
                                       "late.Awake",  "late.OnEnable",  "early.Start", "plain.Start",
                                       "late.Start",  "early.Update",   "plain.Update", "late.Update"};
  EXPECT_EQ(g_calls, expected);
}

// Components an activation adds to a batch were made before the batch's
// new ones; they still take their place by execution order, then creation.
TEST_F(LifeCycle, ABatchOrdersOlderComponentsItActivatesAmongItsNewOnes) {
  SceneObject* older = SceneObject::Create("Older");
  // Switched off before the probes are added, so both exist without having had Awake and are still
  // waiting for it when the batch opens.
  older->SetActive(false);
  Make<LateProbe>(*older, "older-late");
  Make<Probe>(*older, "older");
  tw.world.BeginBatch();
  SceneObject* fresh = SceneObject::Create("Fresh");
  Make<Probe>(*fresh, "fresh");
  Make<EarlyProbe>(*fresh, "fresh-early");
  // Inside the open batch this activation only queues the two waiting probes. Outside one, it
  // would call their Awake at once, ahead of the fresh ones.
  older->SetActive(true);
  tw.world.EndBatch();
  // Sorted by order first: fresh-early (-500), then the two plain probes, then older-late (10).
  // The plain ones tie, and "older" wins because it was created first. "older-late" was created
  // before all the others and still comes last.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"fresh-early.Awake", "fresh-early.OnEnable", "older.Awake",
                                               "older.OnEnable", "fresh.Awake", "fresh.OnEnable",
                                               "older-late.Awake", "older-late.OnEnable"}));
}

TEST_F(LifeCycle, AwakeWaitsForActivationAndEnableFollowsTheActiveFlag) {
  SceneObject* parent = SceneObject::Create("Parent");
  parent->SetActive(false);
  SceneObject* child = tw.world.CreateObject("Child", &parent->transform());
  Make<Probe>(*child, "p");
  // The child's own flag is on, but an inactive parent keeps it inactive in the hierarchy, and
  // that is what holds Awake back.
  EXPECT_TRUE(g_calls.empty());

  parent->SetActive(true);
  // No frame has been stepped, so both callbacks ran inside SetActive itself.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  g_calls.clear();
  child->SetActive(false);
  child->SetActive(true);
  // Awake happens once in a component's life, so switching off and on again repeats only the
  // disable and enable pair.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
}

TEST_F(LifeCycle, DisabledComponentGetsAwakeButNoStartUntilEnabled) {
  tw.world.BeginBatch();
  SceneObject* a = SceneObject::Create("A");
  Probe* p = Make<Probe>(*a, "p");
  // Must happen while the outer batch is open. After EndBatch the probe would already have been
  // enabled and OnEnable would be in the list.
  p->SetEnabled(false);
  tw.world.EndBatch();
  tw.Step(2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Awake"}));
  g_calls.clear();
  p->SetEnabled(true);
  tw.Step();
  // OnEnable comes from SetEnabled; the Start held back until now and the first Update then both
  // fall in the next frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update"}));
}

TEST_F(LifeCycle, DestroyWaitsForTheEndOfTheFrameThenRefsReadNone) {
  SceneObject* a = SceneObject::Create("A");
  Make<Probe>(*a, "p");
  // Gets Awake, OnEnable and Start out of the way, so the list cleared below holds only what
  // follows the Destroy call.
  tw.Step();
  Ref<SceneObject> ref(a);
  g_calls.clear();
  Destroy(a);
  EXPECT_TRUE(ref);  // still there until the frame ends
  tw.Step();
  EXPECT_FALSE(ref);
  // The probe still gets its Update in the frame that ends its object, and it is disabled before
  // OnDestroy.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.Update", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifeCycle, DestroyWithDelayTakesEffectOnceGameTimeHasPassed) {
  SceneObject* a = SceneObject::Create("A");
  Ref<SceneObject> ref(a);
  Destroy(a, 0.5f);
  // The two checks lie either side of the 0.5 second delay: 0.45 seconds leaves the object alive,
  // and 0.1 more makes 0.55, past the deadline.
  tw.StepSeconds(0.45f);
  EXPECT_TRUE(ref);
  tw.StepSeconds(0.1f);
  EXPECT_FALSE(ref);
}

class Killer : public Behaviour {
 public:
  Ref<SceneObject> victim;
  void Update() override {
    // The Ref reads none once the object is gone, so later updates don't destroy it a second time.
    if (victim) DestroyImmediate(victim.get());
  }
};

TEST_F(LifeCycle, DestroyImmediateDuringUpdateSkipsTheVictimSafely) {
  SceneObject* k = SceneObject::Create("Killer");
  SceneObject* v = SceneObject::Create("Victim");
  // Added before the victim's probe so that the killer's Update comes first. The other way round,
  // the probe would have updated before it was destroyed.
  Killer* killer = k->AddComponent<Killer>();
  Make<Probe>(*v, "victim");
  killer->victim = v;
  tw.Step();
  // victim.Start is present because all Starts run before the first Update. victim.Update is
  // absent because the object died earlier in the same pass, and its OnDisable and OnDestroy ran
  // at once, not at the end of the frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"victim.Awake", "victim.OnEnable", "victim.Start", "victim.OnDisable",
                                               "victim.OnDestroy"}));
  EXPECT_FALSE(killer->victim);
}

TEST_F(LifeCycle, DestroyingAParentTakesItsSubtree) {
  SceneObject* parent = SceneObject::Create("P");
  SceneObject* child = tw.world.CreateObject("C", &parent->transform());
  Probe* probe = Make<Probe>(*child, "c");
  Ref<Probe> ref(probe);
  Destroy(parent);
  tw.Step();
  EXPECT_FALSE(ref);
  // Parent and child were the only objects, so zero means that neither was left behind as an
  // orphan.
  EXPECT_EQ(tw.world.objectCount(), 0u);
}

TEST_F(LifeCycle, DestroyingAComponentRemovesOnlyIt) {
  SceneObject* a = SceneObject::Create("A");
  Probe* p = Make<Probe>(*a, "p");
  Ref<Probe> ref(p);
  Destroy(p);
  tw.Step();
  EXPECT_FALSE(ref);
  EXPECT_NE(a->GetComponent<Transform>(), nullptr);
  EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
}

class Spawner : public Behaviour {
 public:
  int frames = 0;
  void Update() override {
    // The post-increment lets only the first Update spawn. Make closes its batch inside this
    // Update, so Awake and OnEnable of the new probe run before it returns.
    if (frames++ == 0) Make<Probe>(*SceneObject::Create("Late"), "late");
  }
};

TEST_F(LifeCycle, ComponentAddedDuringUpdateStartsNextFrameBeforeItsUpdate) {
  SceneObject::Create("S")->AddComponent<Spawner>();
  tw.Step();
  // The new probe gets neither Start nor Update in the frame that made it, since that frame's
  // Start pass was already over.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  g_calls.clear();
  tw.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "late.Update"}));
}

TEST_F(LifeCycle, PersistentObjectsSurviveSceneUnload) {
  SceneObject* keep = SceneObject::Create("Keep");
  SceneObject* lose = SceneObject::Create("Lose");
  DontDestroyOnLoad(keep);
  Ref<SceneObject> k(keep), l(lose);
  // Takes effect without a step: the Ref to the unprotected object reads none directly afterwards.
  tw.world.UnloadScenes();
  EXPECT_TRUE(k);
  EXPECT_FALSE(l);
}

}  // namespace

namespace {

struct EarlySystem : engine::WorldSystem {
  // Sorts ahead of MakingSystem, which keeps the default order, so creating it in mid-phase puts
  // it before the system that is currently running.
  int order() const override { return -1000; }
  int steps = 0;
  void AfterUpdate(float, float) override { ++steps; }
};

struct LastSystem : engine::WorldSystem {
  int order() const override { return 1000; }
  int steps = 0;
  void AfterUpdate(float, float) override { ++steps; }
};

// Makes a system that sorts before it the first time it steps, as an effect
// played from an animation event makes the effects' system on first use.
struct MakingSystem : engine::WorldSystem {
  engine::World* world = nullptr;
  int steps = 0;
  void AfterUpdate(float, float) override {
    ++steps;
    // System creates the requested system when the world has none yet. Asking only on the first
    // step keeps the creation to one known phase.
    if (steps == 1) world->System<EarlySystem>();
  }
};

TEST(WorldSystems, ASystemMadeDuringAPhaseJoinsFromTheNextOneAndTheOthersStepOnce) {
  testing_support::TestWorld tw;
  LastSystem& last = tw.world.System<LastSystem>();
  MakingSystem& maker = tw.world.System<MakingSystem>();
  // Needed before the first Step, because AfterUpdate dereferences it there.
  maker.world = &tw.world;
  tw.Step();
  auto* early = tw.world.FindSystem<EarlySystem>();
  ASSERT_TRUE(early);
  EXPECT_EQ(early->steps, 0) << "not in the phase it was made in";
  // A new entry in front of the running system could shift the others and make one of them step
  // twice or be skipped. Exactly one step each for maker and last rules out both.
  EXPECT_EQ(maker.steps, 1);
  EXPECT_EQ(last.steps, 1);
  tw.Step();
  EXPECT_EQ(early->steps, 1);
  EXPECT_EQ(maker.steps, 2);
  EXPECT_EQ(last.steps, 2);
}

}  // namespace
