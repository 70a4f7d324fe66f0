// Plain events and hookable events: identity and token removal, changes
// during a raise, listeners dropped with their object, persistent calls
// before code listeners; the field listener that follows a reference field
// while its owner is enabled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Reflect.h"
#include "engine/events/Event.h"
#include "engine/events/FieldListener.h"
#include "engine/events/HookableEvent.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Raises events and checks who hears them, in which order, and what happens when listeners come
// and go. Plain structs and lambdas cover the basic event; components in a test world cover the
// link between a listener and the life of its object. Persistent calls find their method by the
// name registered for Receiver. Follower keeps a subscription in step with a reference field
// through OnEnable, OnDisable and Refresh. The tests read recorded values and listener counts to
// see both the calls made and the subscriptions left.
struct Listener {
  std::vector<int> got;
  void On(int v) { got.push_back(v); }
  // Stores the negated value so that the record shows which method ran: a raise with 3 leaves 3
  // from On and -3 from Other.
  void Other(int v) { got.push_back(-v); }
};

TEST(Event, RemovesByIdentityOnlyTheMatchingListener) {
  Event<int> e;
  Listener a, b;
  e.Add(&a, &Listener::On);
  e.Add(&a, &Listener::Other);
  e.Add(&b, &Listener::On);
  // Object and method must both match. Other on the same object and On of b stay subscribed.
  e.Remove(&a, &Listener::On);
  e.Invoke(3);
  EXPECT_EQ(a.got, std::vector<int>{-3});
  EXPECT_EQ(b.got, std::vector<int>{3});
}

TEST(Event, RemovingDuringARaiseStopsLaterCallsAndAddingWaitsForTheNext) {
  Event<> e;
  std::vector<std::string> calls;
  // Declared before the first listener, which captures it by reference. The real token is filled
  // in before the event is raised.
  ListenerToken second = 0;
  e.Add([&] {
    calls.push_back("first");
    e.Remove(second);
    e.Add([&] { calls.push_back("added"); });
  });
  second = e.Add([&] { calls.push_back("second"); });
  e.Invoke();
  // The second listener was still waiting for its turn when it was removed, and the added one came
  // too late for this raise.
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  calls.clear();
  e.Invoke();
  // The first listener runs again and adds one more, which again waits. That leaves a single
  // "added", from the listener of the first raise.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, AListenerMayRemoveItselfWhileRunning) {
  Event<> e;
  int n = 0;
  // The token must exist before the lambda that captures it, and Add returns its value only
  // afterwards. The capture by reference lets the running listener see the final value.
  ListenerToken self = 0;
  self = e.Add([&] {
    ++n;
    e.Remove(self);
  });
  e.Invoke();
  e.Invoke();
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(e.empty());
}

class Receiver : public Behaviour {
 public:
  std::vector<std::string> log;
  void Ping() { log.push_back("ping"); }
  void Take(int v) { log.push_back("take " + std::to_string(v)); }
};

// Ties the names "Ping" and "Take" to the member functions, so that a persistent call can look
// them up by text. As a global object it registers before the tests run.
TypeRegistration<Receiver> receiverType("EventTestReceiver", [](auto& t) {
  t.template Base<Behaviour>();
  t.Method("Ping", &Receiver::Ping);
  t.Method("Take", &Receiver::Take);
});

// A listener that forgot to unsubscribe: the event must not call it once
// its object is destroyed, however it was added.
enum class Binding { Method, OwnedLambda, HookableMethod };

class ForgetfulListener : public Behaviour {
 public:
  // Points at a counter owned by the test, because the count has to be read after this component
  // is destroyed.
  int* calls = nullptr;
  void On(int) { ++*calls; }
};

class DestroyedListener : public ::testing::TestWithParam<Binding> {};

TEST_P(DestroyedListener, IsNeverCalledAndLeavesTheEvent) {
  testing_support::TestWorld tw;
  int calls = 0;
  SceneObject* obj = SceneObject::Create("L");
  auto* l = obj->AddComponent<ForgetfulListener>();
  l->calls = &calls;
  Event<int> plain;
  HookableEvent<int> hookable;
  switch (GetParam()) {
    case Binding::Method: plain.Add(l, &ForgetfulListener::On); break;
    // The lambda captures nothing of l. Passing *l as the owner is what ties this listener to the
    // life of the object.
    case Binding::OwnedLambda: plain.Add(*l, [&calls](int) { ++calls; }); break;
    case Binding::HookableMethod: hookable.AddListener(l, &ForgetfulListener::On); break;
  }
  plain.Add([](int) {});  // a listener of nobody stays
  plain.Invoke(1);
  hookable.Invoke(1);
  // Both events are raised but l listens to one of them, so one call is expected. This proves that
  // the subscription worked before its end is tested.
  ASSERT_EQ(calls, 1);
  DestroyImmediate(obj);
  plain.Invoke(2);
  hookable.Invoke(2);
  EXPECT_EQ(calls, 1);
  // The one left is the listener without an owner.
  EXPECT_EQ(plain.listenerCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Event, DestroyedListener,
                         ::testing::Values(Binding::Method, Binding::OwnedLambda, Binding::HookableMethod),
                         [](const auto& info) {
                           switch (info.param) {
                             case Binding::Method: return std::string("Method");
                             case Binding::OwnedLambda: return std::string("OwnedLambda");
                             case Binding::HookableMethod: return std::string("HookableMethod");
                           }
                           // The cases above return for the three named values. This line gives
                           // the function a result on the remaining path.
                           return std::string("Unknown");
                         });

TEST(Event, AListenerDestroyedByAnEarlierOneInTheSameRaiseIsNotCalled) {
  testing_support::TestWorld tw;
  int calls = 0;
  SceneObject* obj = SceneObject::Create("L");
  auto* l = obj->AddComponent<ForgetfulListener>();
  l->calls = &calls;
  Event<int> e;
  // Added first so that it runs first: the object is destroyed while the raise is under way and
  // before its own listener has had its turn.
  e.Add([&](int) { DestroyImmediate(obj); });
  e.Add(l, &ForgetfulListener::On);
  e.Invoke(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(e.listenerCount(), 1u);
}

// A source with an event, and a component that listens to the one its
// reference field names while it is enabled.
class Source : public Behaviour {
 public:
  Event<int> changed;
};

class Follower : public Behaviour {
 public:
  Ref<Source> source;
  std::vector<int> heard;
  // Given the owner, the field to follow, the event on the object it names and the method to call.
  // It is declared after source, so the field exists by the time the listener is built.
  FieldListener<Source> listener{this, &Follower::source, &Source::changed, &Follower::Hear};
  void OnEnable() override { listener.Enable(); }
  void OnDisable() override { listener.Disable(); }
  // Changes the field and then calls Refresh, which moves the subscription to the new object if
  // the owner is enabled.
  void Point(Source* s) {
    source = s;
    listener.Refresh();
  }

 private:
  void Hear(int v) { heard.push_back(v); }
};

struct FieldListenerTest : ::testing::Test {
  // Declared first, so that the world exists before the objects below are created and is taken
  // down after these members.
  testing_support::TestWorld tw;
  Source* a = SceneObject::Create("A")->AddComponent<Source>();
  Source* b = SceneObject::Create("B")->AddComponent<Source>();
  SceneObject* obj = SceneObject::Create("F");
  Follower* f = nullptr;
  // The object is inactive while the component is added and its field is set. OnEnable then runs
  // with source in place, and the listener has something to subscribe to.
  void Make(Source* first) {
    obj->SetActive(false);
    f = obj->AddComponent<Follower>();
    f->source = first;
    obj->SetActive(true);
  }
};

TEST_F(FieldListenerTest, HearsTheNamedObjectOnlyWhileEnabled) {
  Make(a);
  a->changed.Invoke(1);
  f->SetEnabled(false);
  a->changed.Invoke(2);
  f->SetEnabled(true);
  a->changed.Invoke(3);
  EXPECT_EQ(f->heard, (std::vector<int>{1, 3}));
  // One listener after switching off and on again shows that enabling did not subscribe twice.
  EXPECT_EQ(a->changed.listenerCount(), 1u);
}

TEST_F(FieldListenerTest, FollowsTheFieldAndLeavesTheOldObject) {
  Make(a);
  f->Point(b);
  a->changed.Invoke(1);
  b->changed.Invoke(2);
  EXPECT_EQ(f->heard, std::vector<int>{2});
  // Not being called is not enough: the old source must also hold no leftover subscription.
  EXPECT_TRUE(a->changed.empty());
}

TEST_F(FieldListenerTest, ADisabledOwnerPointedElsewhereStartsListeningOnlyWhenEnabled) {
  Make(a);
  f->SetEnabled(false);
  f->Point(b);
  b->changed.Invoke(1);
  // Refresh on a disabled owner notes the new object without subscribing to it.
  EXPECT_TRUE(b->changed.empty());
  f->SetEnabled(true);
  b->changed.Invoke(2);
  EXPECT_EQ(f->heard, std::vector<int>{2});
}

TEST_F(FieldListenerTest, ASourceDestroyedWhileListenedIsLetGoSafely) {
  Make(a);
  DestroyImmediate(&a->sceneObject());
  // OnDisable would normally unsubscribe from the source. It must notice that the source is gone
  // and not reach into a destroyed event.
  EXPECT_NO_THROW(f->SetEnabled(false));
  EXPECT_EQ(f->listener.listened(), nullptr);
}

TEST(HookableEvent, PersistentCallsRunFirstThenCodeListeners) {
  testing_support::TestWorld tw;
  Receiver* r = SceneObject::Create("R")->AddComponent<Receiver>();
  HookableEvent<int> e;
  // Added before the persistent calls and still expected last, so the order comes from the kind of
  // listener and not from the order of adding.
  e.AddListener([&](int v) { r->log.push_back("code " + std::to_string(v)); });
  e.AddPersistentCall(r, "Take");       // takes the event's own argument
  e.AddPersistentCall(r, "Take", 7);    // a constant argument wins
  e.AddPersistentCall(r, "Ping");
  e.Invoke(2);
  EXPECT_EQ(r->log, (std::vector<std::string>{"take 2", "take 7", "ping", "code 2"}));
}

TEST(HookableEvent, ACallWhoseTargetIsGoneIsSkipped) {
  testing_support::TestWorld tw;
  SceneObject* obj = SceneObject::Create("R");
  Receiver* r = obj->AddComponent<Receiver>();
  HookableEvent<> e;
  e.AddPersistentCall(r, "Ping");
  // The call stays in the event after its target is destroyed, and Invoke must pass over it
  // without an exception.
  DestroyImmediate(obj);
  EXPECT_NO_THROW(e.Invoke());
}

}  // namespace
