// The Exit of a kinematic actor leaving a trigger volume must not depend on
// what else stands in the volume: with a second actor inside, the first
// one's stale contact once kept reporting Stay for good. Each case also holds
// the actor still inside for a few steps, where Stay must keep coming.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/data/Reflect.h"
#include "engine/physics/Collider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// One letter per report (E, S, X) for each other object, by name.
class PerOtherLog : public Behaviour {
 public:
  std::vector<std::pair<std::string, char>> notes;
  void OnTriggerEnter(Collider& c) override { notes.emplace_back(c.sceneObject().name(), 'E'); }
  void OnTriggerStay(Collider& c) override { notes.emplace_back(c.sceneObject().name(), 'S'); }
  void OnTriggerExit(Collider& c) override { notes.emplace_back(c.sceneObject().name(), 'X'); }
  std::string Take(const std::string& other) {
    std::string out;
    for (auto& [name, k] : notes)
      if (name == other) out += k;
    return out;
  }
  void Clear() { notes.clear(); }
};
TypeRegistration<PerOtherLog> perOtherLogType("PerOtherLog", [](auto& t) { t.template Base<Behaviour>(); });

struct Company {
  const char* name;
  std::optional<float> otherX;  // where actor B stands inside the volume; none: A is alone
};

struct Leave {
  const char* name;
  std::vector<float> path;  // A's distance from the centre per step on the way out
  const char* expect;       // A's reports per step on the way out, '.' for none
};

constexpr float kFar = 100;

const Company kCompany[] = {
    {"SamePlace", 0.0f}, {"NearlySamePlace", 1e-3f}, {"Apart", 0.6f}, {"Alone", std::nullopt}};
const Leave kLeave[] = {
    {"Teleport", {kFar, kFar, kFar, kFar}, "X..."},
    {"Walk", {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}, "SSX..."},
};
// Which way A leaves: the contact normal the library picks for a box inside
// a box lies along x, and only leaving against it used to go unnoticed.
const float kSide[] = {1, -1};

void PrintTo(const Company& c, std::ostream* os) { *os << c.name; }
void PrintTo(const Leave& l, std::ostream* os) { *os << l.name; }

using ExitCase = std::tuple<Company, Leave, float>;

class TriggerExit : public ::testing::TestWithParam<ExitCase> {};

std::string Letters(PerOtherLog& log, const std::string& other) {
  std::string s = log.Take(other);
  return s.empty() ? "." : s;
}

TEST_P(TriggerExit, LeavingActorGetsItsExitOnBothSides) {
  const auto& [company, leave, side] = GetParam();
  PhysicsFixture f;
  SceneObject* volume = f.Make("Volume", {0, 0, 0});
  // Set up as gameplay code does: fields after the collider joined the
  // world, so the volume is rebuilt at the first step.
  auto* box = volume->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = {2, 2, 2};
  auto* volumeLog = volume->AddComponent<PerOtherLog>();
  auto actor = [&](const char* name) {
    SceneObject* o = f.Make(name, {kFar, 0, 0});
    f.Body(o, true)->useGravity = false;
    f.Box(o, {0.5f, 0.5f, 0.5f});
    return o;
  };
  SceneObject* a = actor("A");
  auto* aLog = a->AddComponent<PerOtherLog>();
  SceneObject* b = company.otherX ? actor("B") : nullptr;
  f.StepPhysics();

  // In together, then both stand still.
  a->transform().SetPosition({0, 0, 0});
  if (b) b->transform().SetPosition({*company.otherX, 0, 0});
  std::string in, inAtA;
  for (int i = 0; i < 4; ++i) {
    f.StepPhysics();
    in += Letters(*volumeLog, "A");
    inAtA += Letters(*aLog, "Volume");
    volumeLog->Clear();
    aLog->Clear();
  }
  EXPECT_EQ(in, "ESSS");
  EXPECT_EQ(inAtA, "ESSS");

  std::string out, outAtA, outB;
  for (float x : leave.path) {
    a->transform().SetPosition({side * x, 0, 0});
    f.StepPhysics();
    out += Letters(*volumeLog, "A");
    outAtA += Letters(*aLog, "Volume");
    outB += Letters(*volumeLog, "B");
    volumeLog->Clear();
    aLog->Clear();
  }
  EXPECT_EQ(out, leave.expect) << "at the volume";
  EXPECT_EQ(outAtA, leave.expect) << "at A";
  // B never moved: its stay goes on.
  if (b) {
    EXPECT_EQ(outB, std::string(leave.path.size(), 'S'));
  }
}

std::string CaseName(const ::testing::TestParamInfo<ExitCase>& info) {
  const auto& [company, leave, side] = info.param;
  return std::string(company.name) + leave.name + (side > 0 ? "Right" : "Left");
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerExit,
                         ::testing::Combine(::testing::ValuesIn(kCompany), ::testing::ValuesIn(kLeave),
                                            ::testing::ValuesIn(kSide)),
                         CaseName);

}  // namespace
