// Plain events and hookable events: identity and token removal, changes
// during a raise, persistent calls before code listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Reflect.h"
#include "engine/events/Event.h"
#include "engine/events/HookableEvent.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

struct Listener {
  std::vector<int> got;
  void On(int v) { got.push_back(v); }
  void Other(int v) { got.push_back(-v); }
};

TEST(Event, RemovesByIdentityOnlyTheMatchingListener) {
  Event<int> e;
  Listener a, b;
  e.Add(&a, &Listener::On);
  e.Add(&a, &Listener::Other);
  e.Add(&b, &Listener::On);
  e.Remove(&a, &Listener::On);
  e.Invoke(3);
  EXPECT_EQ(a.got, std::vector<int>{-3});
  EXPECT_EQ(b.got, std::vector<int>{3});
}

TEST(Event, RemovingDuringARaiseStopsLaterCallsAndAddingWaitsForTheNext) {
  Event<> e;
  std::vector<std::string> calls;
  ListenerToken second = 0;
  e.Add([&] {
    calls.push_back("first");
    e.Remove(second);
    e.Add([&] { calls.push_back("added"); });
  });
  second = e.Add([&] { calls.push_back("second"); });
  e.Invoke();
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  calls.clear();
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(Event, AListenerMayRemoveItselfWhileRunning) {
  Event<> e;
  int n = 0;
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

TypeRegistration<Receiver> receiverType("EventTestReceiver", [](auto& t) {
  t.template Base<Behaviour>();
  t.Method("Ping", &Receiver::Ping);
  t.Method("Take", &Receiver::Take);
});

TEST(HookableEvent, PersistentCallsRunFirstThenCodeListeners) {
  testing_support::TestWorld tw;
  Receiver* r = SceneObject::Create("R")->AddComponent<Receiver>();
  HookableEvent<int> e;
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
  DestroyImmediate(obj);
  EXPECT_NO_THROW(e.Invoke());
}

}  // namespace
