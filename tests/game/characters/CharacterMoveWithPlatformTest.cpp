// Moving platforms: the point recorded on the platform is followed to where
// the platform carries it, through the character's motor, before ordinary
// components move; a new platform is only recorded on its first step.
#include <gtest/gtest.h>

#include <ostream>
#include "game/characters/CharacterMoveWithPlatform.h"
#include "tests/game/characters/CharacterFixture.h"
#include "tests/support/CaseName.h"

using namespace engine;

namespace {

// Moves its object by `step` every frame, as a level's moving platform does.
class Mover : public Behaviour {
 public:
  Vector3 step;
  void Update() override { transform().SetPosition(transform().position() + step); }
};

// Notes where the character stands when ordinary components run.
class PositionProbe : public Behaviour {
 public:
  Vector3 seen;
  void Update() override { seen = transform().position(); }
};

class Platforms : public ::testing::Test, protected CharacterFixture {
 protected:
  void SetUp() override {
    Build();
    motor = root->AddComponent<TestMotor>();
    probe = root->AddComponent<PositionProbe>();
    character = AddController({motor});
    carrier = root->AddComponent<CharacterMoveWithPlatform>();
    platform = SceneObject::Create("Platform");
    platform->transform().SetPosition(Vector3(5, 0, 0));
    mover = platform->AddComponent<Mover>();
    Activate();
  }
  Vector3 position() const { return root->transform().position(); }

  TestMotor* motor = nullptr;
  PositionProbe* probe = nullptr;
  AICharacterController* character = nullptr;
  CharacterMoveWithPlatform* carrier = nullptr;
  SceneObject* platform = nullptr;
  Mover* mover = nullptr;
};

TEST_F(Platforms, TheFirstStepOnANewPlatformOnlyRecords) {
  root->transform().SetPosition(Vector3(1, 0, 1));
  character->SetActivePlatform(&platform->transform());
  EXPECT_EQ(character->ActivePlatform(), &platform->transform());
  tw.Step();
  EXPECT_EQ(position(), Vector3(1, 0, 1));
  EXPECT_EQ(motor->lastCall, "");
  EXPECT_EQ(carrier->activeGlobalPlatformPoint, Vector3(1, 0, 1));
  EXPECT_EQ(carrier->activeLocalPlatformPoint, Vector3(-4, 0, 1));
}

TEST_F(Platforms, TheCharacterFollowsThePlatformThroughItsMotorBeforeOthersMove) {
  character->SetActivePlatform(&platform->transform());
  tw.Step();
  mover->step = Vector3(0, 0, 1);
  tw.Step();  // the platform moves after the carrier has run this frame
  EXPECT_EQ(position(), Vector3::zero());
  tw.Step();
  EXPECT_EQ(motor->lastCall, "MovePosition");
  EXPECT_EQ(carrier->moveDirection, Vector3(0, 0, 1));
  EXPECT_EQ(position(), Vector3(0, 0, 1));
  EXPECT_EQ(probe->seen, Vector3(0, 0, 1)) << "ordinary components see the carried position";
}

TEST_F(Platforms, ATurningPlatformCarriesThePointAround) {
  character->SetActivePlatform(&platform->transform());
  tw.Step();
  platform->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  tw.Step();
  // The character stood 5 units to the platform's -x; a quarter turn puts it at +z.
  EXPECT_EQ(position(), Vector3(5, 0, 5));
}

struct Drift {
  const char* name;
  float distance;
  bool carried;
};
void PrintTo(const Drift& c, std::ostream* os) { *os << c.name; }

class PlatformDrift : public Platforms, public ::testing::WithParamInterface<Drift> {};

TEST_P(PlatformDrift, MovesTheCharacterOnlyBeyondOneThousandth) {
  character->SetActivePlatform(&platform->transform());
  tw.Step();
  platform->transform().SetPosition(Vector3(5 + GetParam().distance, 0, 0));
  tw.Step();
  EXPECT_EQ(motor->lastCall == "MovePosition", GetParam().carried);
}

INSTANTIATE_TEST_SUITE_P(Distances, PlatformDrift,
                         ::testing::Values(Drift{"Tiny", 0.0005f, false}, Drift{"Small", 0.002f, true},
                                           Drift{"Large", 1.0f, true}),
                         testing_support::ByName());

TEST_F(Platforms, ChangingPlatformsDoesNotJumpToTheOldPointOnTheNewOne) {
  character->SetActivePlatform(&platform->transform());
  tw.Step();
  SceneObject* other = SceneObject::Create("Other");
  other->transform().SetPosition(Vector3(-20, 0, 3));
  character->SetActivePlatform(&other->transform());
  tw.Step();
  EXPECT_EQ(position(), Vector3::zero());
  other->transform().SetPosition(Vector3(-20, 0, 4));
  tw.Step();
  EXPECT_EQ(position(), Vector3(0, 0, 1));
}

TEST_F(Platforms, LeavingThePlatformStopsTheCarrying) {
  character->SetActivePlatform(&platform->transform());
  tw.Step();
  character->SetActivePlatform(nullptr);
  platform->transform().SetPosition(Vector3(9, 0, 0));
  tw.Step(2);
  EXPECT_EQ(position(), Vector3::zero());
  EXPECT_EQ(motor->lastCall, "");
}

}  // namespace
