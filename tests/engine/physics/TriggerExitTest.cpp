// The Exit of a kinematic actor leaving a trigger volume must not depend on
// what else stands in the volume: a second actor on exactly the same spot
// once kept the first one's pair alive forever. Each case also holds the
// actor still inside for a few steps, where Stay must keep coming.
#include <gtest/gtest.h>

#include <optional>
#include <string>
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

struct ExitCase {
  const char* name;
  std::optional<float> otherX;  // where actor B stands inside the volume; none: A is alone
  std::vector<float> leave;     // A's position per step on the way out
  const char* expect;           // A's reports per step on the way out, one letter or '.' for none
};

constexpr float kFar = 100;

std::vector<ExitCase> Cases() {
  const std::vector<float> teleport{kFar, kFar, kFar, kFar};
  const std::vector<float> walk{0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
  return {
      {"SamePlaceTeleport", 0.0f, teleport, "X..."},
      {"SamePlaceWalk", 0.0f, walk, "SSX..."},
      {"NearlySamePlaceTeleport", 1e-3f, teleport, "X..."},
      {"NearlySamePlaceWalk", 1e-3f, walk, "SSX..."},
      {"ApartTeleport", 0.6f, teleport, "X..."},
      {"ApartWalk", 0.6f, walk, "SSX..."},
      {"AloneTeleport", std::nullopt, teleport, "X..."},
      {"AloneWalk", std::nullopt, walk, "SSX..."},
  };
}

class TriggerExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(TriggerExit, LeavingActorGetsItsExitOnBothSides) {
  const ExitCase& c = GetParam();
  PhysicsFixture f;
  SceneObject* volume = f.Make("Volume", {0, 0, 0});
  f.Box(volume, {2, 2, 2}, true);
  auto* volumeLog = volume->AddComponent<PerOtherLog>();
  auto actor = [&](const char* name) {
    SceneObject* o = f.Make(name, {kFar, 0, 0});
    f.Body(o, true)->useGravity = false;
    f.Box(o, {0.5f, 0.5f, 0.5f});
    return o;
  };
  SceneObject* a = actor("A");
  auto* aLog = a->AddComponent<PerOtherLog>();
  SceneObject* b = c.otherX ? actor("B") : nullptr;
  f.StepPhysics();

  // In together, then both stand still.
  a->transform().SetPosition({0, 0, 0});
  if (b) b->transform().SetPosition({*c.otherX, 0, 0});
  std::string in, inAtA;
  for (int i = 0; i < 4; ++i) {
    f.StepPhysics();
    std::string v = volumeLog->Take("A"), s = aLog->Take("Volume");
    in += v.empty() ? "." : v;
    inAtA += s.empty() ? "." : s;
    volumeLog->Clear();
    aLog->Clear();
  }
  EXPECT_EQ(in, "ESSS");
  EXPECT_EQ(inAtA, "ESSS");

  std::string out, outAtA, outB;
  for (float x : c.leave) {
    a->transform().SetPosition({x, 0, 0});
    f.StepPhysics();
    std::string v = volumeLog->Take("A"), s = aLog->Take("Volume"), o = volumeLog->Take("B");
    out += v.empty() ? "." : v;
    outAtA += s.empty() ? "." : s;
    outB += o.empty() ? "." : o;
    volumeLog->Clear();
    aLog->Clear();
  }
  EXPECT_EQ(out, c.expect) << "at the volume";
  EXPECT_EQ(outAtA, c.expect) << "at A";
  // B never moved: its stay goes on.
  if (b) EXPECT_EQ(outB, std::string(c.leave.size(), 'S'));
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerExit, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
