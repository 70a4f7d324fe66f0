// A fault in one component never stops the game: whatever a component
// throws from a call the engine makes is logged once, with the object's
// path, the component's type and the message, and the frame goes on for
// every other component.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/data/Reflect.h"
#include "engine/events/Event.h"
#include "engine/events/HookableEvent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/promise/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FaultGuard.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WorldSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Throws "boom" from the one call it is told to.
class Thrower : public Behaviour {
 public:
  // Set while the object is still inactive, because activating it already runs Awake and OnEnable.
  std::string in;
  // Compares text, not pointers, and throws every time the named call is made. A per-frame call
  // therefore fails again and again, which the logged-once check relies on.
  void Fail(const char* call) {
    if (in == call) throw std::runtime_error("boom");
  }
  void Awake() override { Fail("Awake"); }
  void OnEnable() override { Fail("OnEnable"); }
  void Start() override { Fail("Start"); }
  void Update() override { Fail("Update"); }
  void FixedUpdate() override { Fail("FixedUpdate"); }
  void LateUpdate() override { Fail("LateUpdate"); }
  void OnDisable() override { Fail("OnDisable"); }
  void OnDestroy() override { Fail("OnDestroy"); }
  void OnTriggerEnter(Collider&) override { Fail("OnTriggerEnter"); }
  void OnTriggerStay(Collider&) override { Fail("OnTriggerStay"); }
  void OnTriggerExit(Collider&) override { Fail("OnTriggerExit"); }
  void OnCollisionEnter(Collision&) override { Fail("OnCollisionEnter"); }
  void OnCollisionStay(Collision&) override { Fail("OnCollisionStay"); }
  void OnCollisionExit(Collision&) override { Fail("OnCollisionExit"); }
  void OnControllerColliderHit(ControllerColliderHit&) override { Fail("OnControllerColliderHit"); }
  // This and the next two are no engine callbacks. They are reached through an event listener, a
  // persistent call and SendMessage.
  void Listen() { Fail("listener"); }
  void Wired() { Fail("wired"); }
  void Hear() { Fail("message"); }
};
// Registers the type under the name that the log line shows in brackets. Wired and Hear are
// registered because they are called by name; Listen is bound by member pointer and needs no
// entry.
TypeRegistration<Thrower> throwerType("Thrower", [](auto& t) {
  t.template Base<Behaviour>();
  t.Method("Wired", &Thrower::Wired);
  t.Method("Hear", &Thrower::Hear);
});

// Counts its frames: the game must go on around the thrower.
class Witness : public Behaviour {
 public:
  int updates = 0, lateUpdates = 0, destroyed = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  void OnDestroy() override { ++destroyed; }
};
TypeRegistration<Witness> witnessType("Witness", [](auto& t) { t.template Base<Behaviour>(); });

// The stage for one fault case: a thrower at 'Level/Thrower' with a witness made before it and
// another after it. Members are initialised from top to bottom, and holder needs both tw and root,
// so their order matters.
struct Scene {
  testing_support::TestWorld& tw;
  SceneObject* root = SceneObject::Create("Level");
  SceneObject* holder = tw.world.CreateObject("Thrower", &root->transform());
  // Made before the thrower's component, while After is made later, so a fault that cut a frame
  // short on either side would show in one of the counts.
  Witness* before = SceneObject::Create("Before")->AddComponent<Witness>();
  Thrower* thrower = nullptr;
  Witness* after = nullptr;
  Event<> event;
  HookableEvent<> wired;
  int listenersAfter = 0;
  std::shared_ptr<Tween> tween;
  Promise<> promise;
  Promise<> chained;
  // Frames a case steps itself to set its fault up.
  int framesStepped = 0;

  // Cases must step through here and not through tw, or the update counts expected at the end
  // would be too low.
  void StepFrames(int n) {
    tw.Step(n);
    framesStepped += n;
  }
  // The thrower as a trigger volume, and a body inside it.
  SceneObject* OverlapTrigger() {
    auto* volume = holder->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    // Kinematic, so the volume does not fall away from the other body, which is created at the
    // same place.
    holder->AddComponent<Rigidbody>()->isKinematic = true;
    SceneObject* other = SceneObject::Create("Other");
    other->AddComponent<BoxCollider>();
    return other;
  }
  // The thrower as a falling crate that lands on the ground under it.
  Rigidbody* LandOnGround() {
    SceneObject* ground = SceneObject::Create("Ground");
    // Centred at y = -1 and 1 high, the ground has its top at y = -0.5.
    ground->transform().SetPosition({0, -1.0f, 0});
    ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
    holder->AddComponent<BoxCollider>();
    return holder->AddComponent<Rigidbody>();
  }

  Scene(testing_support::TestWorld& w, const std::string& call) : tw(w) {
    holder->SetActive(false);  // so that Awake sees which call to fail
    thrower = holder->AddComponent<Thrower>();
    thrower->in = call;
    // Awake and OnEnable run here, so for those two cases the fault happens inside this
    // constructor.
    holder->SetActive(true);
    after = SceneObject::Create("After")->AddComponent<Witness>();
  }
};

struct FaultCase {
  // Used three times: as the call the thrower is told to fail, as the test's name, and to pick out
  // the two cases that count a later listener.
  const char* name;
  // Sets the fault off (after the first frame); frames then keep running.
  std::function<void(Scene&)> provoke;
  // The call as the log line names it.
  const char* logged;
};
// Lets GoogleTest print the case's name instead of the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FaultInOneComponent : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultInOneComponent, IsLoggedOnceAndTheFrameGoesOn) {
  const FaultCase& c = GetParam();
  testing_support::TestWorld tw;
  // Must exist before the Scene, whose constructor may already set off a fault that has to be
  // captured.
  LogCapture log;
  Scene s(tw, c.name);
  EXPECT_NO_THROW(tw.Step());
  EXPECT_NO_THROW(c.provoke(s));
  // Several frames, so that a fault that comes back each time has the chance to be logged twice.
  EXPECT_NO_THROW(tw.Step(3));

  const std::string line =
      std::string("Fault in ") + c.logged + " of 'Level/Thrower' (Thrower): boom; the game goes on";
  // The streamed lambda runs only when the check fails, to list what was logged instead.
  EXPECT_EQ(log.Count(LogLevel::Error, line), 1u) << "lines:\n" << [&] {
    std::string all;
    for (auto& l : log.lines()) all += l.text + "\n";
    return all;
  }();
  // Counts error lines of any text, so a second fault worded differently would fail here too.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "one line, however often it throws";
  // One frame before the provocation and three after it, plus those the case stepped itself: 4 + 3
  // = 7 for OnTriggerExit, 4 + 30 = 34 for OnCollisionExit.
  const int frames = 4 + s.framesStepped;
  EXPECT_EQ(s.before->updates, frames);
  EXPECT_EQ(s.after->updates, frames);
  EXPECT_EQ(s.after->lateUpdates, frames);
  EXPECT_EQ(s.listenersAfter, c.name == std::string("listener") || c.name == std::string("wired") ? 1 : 0)
      << "the listeners after a throwing one still run";
}

// Cases with an empty provocation need none: Awake and OnEnable fail while the Scene is built, and
// the next four fail in the frames the test steps anyway.
const FaultCase kCases[] = {
    {"Awake", [](Scene&) {}, "Awake"},
    {"OnEnable", [](Scene&) {}, "OnEnable"},
    {"Start", [](Scene&) {}, "Start"},
    {"Update", [](Scene&) {}, "Update"},
    {"FixedUpdate", [](Scene&) {}, "FixedUpdate"},
    {"LateUpdate", [](Scene&) {}, "LateUpdate"},
    {"OnDisable", [](Scene& s) { s.holder->SetActive(false); }, "OnDisable"},
    {"OnDestroy", [](Scene& s) { Destroy(s.holder); }, "OnDestroy"},
    {"listener",
     [](Scene& s) {
       // The thrower is added first, so the counting listener after it runs only if the fault is
       // held back inside Invoke.
       s.event.Add(s.thrower, &Thrower::Listen);
       s.event.Add([&s] { ++s.listenersAfter; });
       s.event.Invoke();
     },
     "an event listener"},
    {"wired",
     [](Scene& s) {
       // Finds the method by its registered name, so the text must match the one given in the type
       // registration.
       s.wired.AddPersistentCall(Ref<Object>(s.thrower), "Wired");
       s.wired.AddListener([&s] { ++s.listenersAfter; });
       s.wired.Invoke();
     },
     "a wired call"},
    {"routine",
     [](Scene& s) {
       // The lambda captures nothing on purpose to keep: its temporary closure is gone after this
       // statement, while the coroutine goes on in a later frame.
       s.thrower->StartRoutine([]() -> Routine {
         // Without this wait the throw would come out of StartRoutine and not out of a step the
         // frame makes.
         co_await WaitNextFrame{};
         throw std::runtime_error("boom");
       }());
     },
     "a routine step"},
    {"tween",
     [](Scene& s) {
       s.tween = Tweens::DelayedCall(0.01f, [] { throw std::runtime_error("boom"); });
       // The callback is a bare lambda; the target ties the tween to the thrower, so the log line
       // can give its path and type.
       s.tween->SetTarget(s.thrower);
     },
     "a tween"},
    {"OnTriggerEnter", [](Scene& s) { s.OverlapTrigger(); }, "OnTriggerEnter"},
    {"OnTriggerStay", [](Scene& s) { s.OverlapTrigger(); }, "OnTriggerStay"},
    {"OnTriggerExit",
     [](Scene& s) {
       SceneObject* other = s.OverlapTrigger();
       // The overlap has to be noticed before it can end, so a few frames pass before the other
       // body is moved away.
       s.StepFrames(3);
       other->transform().SetPosition({50, 0, 0});
     },
     "OnTriggerExit"},
    {"OnCollisionEnter", [](Scene& s) { s.LandOnGround(); }, "OnCollisionEnter"},
    {"OnCollisionStay", [](Scene& s) { s.LandOnGround(); }, "OnCollisionStay"},
    {"OnCollisionExit",
     [](Scene& s) {
       Rigidbody* body = s.LandOnGround();
       // Gives the crate time to fall and settle on the ground, since an exit needs a contact
       // first.
       s.StepFrames(30);
       // Keeps the crate from falling back onto the ground once it has been lifted to y = 30.
       body->isKinematic = true;
       s.holder->transform().SetPosition({0, 30, 0});
     },
     "OnCollisionExit"},
    {"OnControllerColliderHit",
     [](Scene& s) {
       SceneObject* ground = SceneObject::Create("Ground");
       // The ground's top is at y = -2 + 0.5 = -1.5, so the move of 3 downwards from y = 0 must
       // run into it.
       ground->transform().SetPosition({0, -2.0f, 0});
       ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
       s.StepFrames(1);
       // The hit is reported during Move, so the fault must be caught there, outside any frame.
       s.holder->AddComponent<CharacterController>()->Move({0, -3, 0});
     },
     "OnControllerColliderHit"},
    {"message", [](Scene& s) { s.holder->SendMessage("Hear"); }, "a message"},
};

INSTANTIATE_TEST_SUITE_P(Calls, FaultInOneComponent, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A system that throws every frame: logged once, by its type; the frame's
// other phases go on.
class ThrowingSystem : public WorldSystem {
 public:
  // Throws between the witness's Update and LateUpdate, so lateUpdates shows whether the frame
  // went on.
  void AfterUpdate(float, float) override { throw std::runtime_error("boom"); }
};

TEST(FaultInTheFrame, ASystemIsLoggedOnceByItsTypeAndTheFrameGoesOn) {
  testing_support::TestWorld tw;
  LogCapture log;
  auto* witness = SceneObject::Create("Witness")->AddComponent<Witness>();
  // Asking the world for the system is what puts it into the frame; the returned value is not
  // needed.
  tw.world.System<ThrowingSystem>();
  EXPECT_NO_THROW(tw.Step(3));
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  // The line is checked in two pieces because the type's full name, which stands between them,
  // depends on the compiler.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Fault in a frame system ")) << log.lines().front().text;
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ThrowingSystem: boom; the game goes on"));
  EXPECT_EQ(witness->lateUpdates, 3) << "the phases after it still run";
}

TEST(FaultInTheFrame, EndOfFrameWorkCostsOnlyItself) {
  testing_support::TestWorld tw;
  LogCapture log;
  int after = 0;
  // Queued ahead of the counter, so the second job runs only if the first one's fault stays its
  // own.
  tw.world.AtEndOfFrame([] { throw std::runtime_error("boom"); });
  tw.world.AtEndOfFrame([&] { ++after; });
  EXPECT_NO_THROW(tw.Step());
  EXPECT_EQ(after, 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "Fault in end-of-frame work: boom; the game goes on"), 1u);
}

TEST(FaultInAPromise, ThrowingContinuationIsLoggedRejectsItsChainAndTheOthersRun) {
  testing_support::TestWorld tw;
  LogCapture log;
  Promise<> p;
  std::string reason;
  int later = 0;
  // Then returns a new promise, and the throw rejects that one. Catch hangs on it and so receives
  // "boom" as the reason, while p itself stays resolved.
  p.Then([] { throw std::runtime_error("boom"); }).Catch([&](const std::string& why) { reason = why; });
  // Attached to p and not to the chain above, so the rejection there must not touch it.
  p.Then([&] { ++later; });
  // Continuations run inside Resolve, which is why the results can be checked without stepping a
  // frame.
  EXPECT_NO_THROW(p.Resolve());
  EXPECT_EQ(reason, "boom");
  EXPECT_EQ(later, 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "Fault in a promise continuation: boom; the game goes on"), 1u);
}

// Finally and Catch run the game's callback itself, with no chain to reject.
// Each case throws its own message: a fault without an object is logged
// once per process by its text.
struct SettledCallbackCase {
  // Also the message the case throws, so it must match the text in the lambda and differ from the
  // other cases' names.
  const char* name;
  // Attaches a throwing callback and a counting one after it, and settles.
  std::function<void(Promise<>&, int& after)> run;
};
void PrintTo(const SettledCallbackCase& c, std::ostream* os) { *os << c.name; }

class FaultInASettledCallback : public ::testing::TestWithParam<SettledCallbackCase> {};

TEST_P(FaultInASettledCallback, IsLoggedAndTheCallbacksAfterItRun) {
  testing_support::TestWorld tw;
  LogCapture log;
  Promise<> p;
  int after = 0;
  EXPECT_NO_THROW(GetParam().run(p, after));
  EXPECT_EQ(after, 1);
  // The name takes the place of the message in the expected line, so each case looks for its own
  // text.
  EXPECT_EQ(log.Count(LogLevel::Error, std::string("Fault in a promise continuation: ") + GetParam().name +
                                           "; the game goes on"),
            1u);
}

INSTANTIATE_TEST_SUITE_P(
    Callbacks, FaultInASettledCallback,
    ::testing::Values(
        SettledCallbackCase{"FinallyWhenResolved",
                            [](Promise<>& p, int& after) {
                              p.Finally([] { throw std::runtime_error("FinallyWhenResolved"); });
                              p.Finally([&after] { ++after; });
                              p.Resolve();
                            }},
        SettledCallbackCase{"CatchWhenRejected",
                            [](Promise<>& p, int& after) {
                              p.Catch([](const std::string&) { throw std::runtime_error("CatchWhenRejected"); });
                              p.Catch([&after](const std::string&) { ++after; });
                              // The rejection's own reason is "no"; the log must show the
                              // callback's message instead.
                              p.Reject("no");
                            }},
        SettledCallbackCase{"FinallyOnAPromiseAlreadySettled",
                            [](Promise<>& p, int& after) {
                              // Settled first, so each callback runs as it is attached and the
                              // fault arises inside Finally, not inside Resolve.
                              p.Resolve();
                              p.Finally([] { throw std::runtime_error("FinallyOnAPromiseAlreadySettled"); });
                              p.Finally([&after] { ++after; });
                            }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FaultInALambda, IsNamedByTheComponentWhoseCallRaisedIt) {
  testing_support::TestWorld tw;
  LogCapture log;
  Event<> event;
  // A bare lambda has no owner to name, so the log must fall back on the component whose call was
  // running.
  event.Add([] { throw std::runtime_error("boom"); });
  struct Raiser : Behaviour {
    Event<>* event = nullptr;
    void Update() override { event->Invoke(); }
  };
  auto* raiser = SceneObject::Create("Raiser")->AddComponent<Raiser>();
  // Has to be set before the first step, because Update uses the pointer without a check.
  raiser->event = &event;
  EXPECT_NO_THROW(tw.Step());
  // Stops at the bracket, because Raiser is a local type without a registered name and the text
  // after it is not fixed.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Fault in an event listener, raised in Update of 'Raiser' (")) << [&] {
    std::string all;
    for (auto& l : log.lines()) all += l.text + "\n";
    return all;
  }();
}

}  // namespace
