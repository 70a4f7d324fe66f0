// Power goes up and down, dies at zero for good, and reports each change.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/runner/PowerController.h"
#include "tests/support/TestWorld.h"

namespace {

enum class Op { Add, Multiply, Kill };

// The name becomes the test's suffix, so it must be unique in the table and made of letters and
// digits. Life is set apart from the start power, which lets a case begin dead.
struct PowerCase {
  const char* name;
  float start;
  bool startAlive;
  Op op;
  float value;
  float power;
  bool alive;
  // Events in the order raised: "dead", "update".
  std::vector<std::string> events;
};

class PowerChange : public ::testing::TestWithParam<PowerCase> {
 protected:
  testing_support::TestWorld tw;
};

TEST_P(PowerChange, SetsPowerLifeAndEvents) {
  const PowerCase& c = GetParam();
  auto* power = engine::SceneObject::Create("Runner")->AddComponent<PowerController>();
  // The state is written straight into the fields before the listeners are added, so the list
  // holds just what the one operation below raises.
  power->power = c.start;
  power->isAlive = c.startAlive;
  std::vector<std::string> events;
  power->OnDead.Add([&] { events.push_back("dead"); });
  power->OnPowerUpdate.Add([&] { events.push_back("update"); });
  switch (c.op) {
    case Op::Add: power->AddPower(c.value); break;
    case Op::Multiply: power->MuiltiplyPower(c.value); break;
    case Op::Kill: power->Kill(); break;
  }
  EXPECT_FLOAT_EQ(power->Power(), c.power);
  // FLOAT_EQ takes infinity for the largest float, one step away.
  EXPECT_TRUE(std::isfinite(power->Power())) << power->Power();
  EXPECT_EQ(power->IsAlive(), c.alive);
  EXPECT_EQ(events, c.events);
}

constexpr float kMax = std::numeric_limits<float>::max();

// Results stay between 0 and the largest float: 2 + -5 = -3 is stored as 0, and kMax + kMax would
// be infinity but stays kMax. Reaching 0 raises dead before update, even for a runner that is
// already dead. A gain after death moves the number, 0 + 3 = 3, but leaves isAlive false. Kill
// sets the power to 0 and raises no update.
INSTANTIATE_TEST_SUITE_P(
    Changes, PowerChange,
    ::testing::Values(
        PowerCase{"GainWhileAlive", 5, true, Op::Add, 3, 8, true, {"update"}},
        PowerCase{"LossBelowZeroDies", 2, true, Op::Add, -5, 0, false, {"dead", "update"}},
        PowerCase{"LossToExactlyZeroDies", 2, true, Op::Add, -2, 0, false, {"dead", "update"}},
        PowerCase{"LossWhenDeadDiesAgain", 0, false, Op::Add, -1, 0, false, {"dead", "update"}},
        PowerCase{"GainWhenDeadDoesNotRevive", 0, false, Op::Add, 3, 3, false, {"update"}},
        PowerCase{"OverflowStopsAtTheLargestFloat", kMax, true, Op::Add, kMax, kMax, true, {"update"}},
        PowerCase{"Multiply", 4, true, Op::Multiply, 2.5f, 10, true, {"update"}},
        PowerCase{"MultiplyByZeroDies", 4, true, Op::Multiply, 0, 0, false, {"dead", "update"}},
        PowerCase{"MultiplyNegativeDies", 4, true, Op::Multiply, -1, 0, false, {"dead", "update"}},
        PowerCase{"KillRaisesOnlyDead", 7, true, Op::Kill, 0, 0, false, {"dead"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
