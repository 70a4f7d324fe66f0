// The three motors on real parts: the navigation motor's turning and its
// answers on and off the mesh, the joystick walker (driven by pointer drags,
// as the mouse stands in for the finger), the first-person keys and mouse,
// and the "Speed" each gives the animator.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/input/ScriptedInputSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/Application.h"
#include "engine/scene/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/characters/AICharacterMotor.h"
#include "game/characters/ArcadeIdleCharacterMotor.h"
#include "game/characters/CharacterMovement.h"
#include "game/characters/FPSCharacterMotor.h"
#include "game/core/TouchJoystick.h"
#include "tests/game/characters/MotorFixture.h"

using namespace engine;

namespace {

// Zero faces +z and 90 faces +x: for (1, 0, 0) the arctangent is 1.5708 radians, which times
// 57.29578 is 90. The result lies between -180 and 180 degrees, so facing straight back can come
// out with either sign.
float Yaw(const Vector3& forward) { return std::atan2(forward.x, forward.z) * 57.29578f; }

class AIMotor : public ::testing::Test, public MotorFixture {
 protected:
  NavMeshAgent* agent = nullptr;
  AICharacterMotor* motor = nullptr;
  // The root is still inactive when the agent is added, and Finish activates it last, so the agent
  // and the motor start together with their speeds set.
  void Make(const Vector3& at, float moveSpeed = 4, float rotationSpeed = 10) {
    Begin(at);
    agent = root->AddComponent<NavMeshAgent>();
    motor = Finish<AICharacterMotor>(moveSpeed, rotationSpeed);
  }
};

struct TurnCase {
  std::string name;
  Vector3 velocity;
  Vector3 lookAt;
  float yaw;  // where the model faces after the frame (it starts at 180)
  friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

class AIMotorTurn : public AIMotor, public ::testing::WithParamInterface<TurnCase> {};

// The model is turned to 180 after the first frame, so a kept heading can be told from the
// starting heading of 0. Look-at and velocity are set right before the frame under test, which has
// to work from exactly these values.
TEST_P(AIMotorTurn, FacesItsWalkWhenFastEnoughElseItsLookAt) {
  const TurnCase& c = GetParam();
  MotorFixture::Floor();
  Make({0, 0, 0}, 4, 1000);  // a turn rate that completes the turn in one frame
  tw.Step();
  model->transform().SetRotation(Quaternion::Euler(0, 180, 0));
  motor->LookAt(c.lookAt);
  agent->SetVelocity(c.velocity);
  tw.Step();
  // Signs are dropped because 180 and -180 are the same heading.
  EXPECT_NEAR(std::fabs(Yaw(ModelForward())), std::fabs(c.yaw), 0.5f);
  EXPECT_EQ(root->transform().rotation(), Quaternion::identity());  // only the model turns
}

// The walk wins only above a speed of 0.3: at 0.3 the look-at still decides, at 0.31 the velocity
// does. A look-at loses its height first, so (1, 5, 0) counts as (1, 0, 0) and gives 90, while (0,
// 1, 0) becomes zero and leaves the model at 180.
INSTANTIATE_TEST_SUITE_P(
    Turns, AIMotorTurn,
    ::testing::Values(TurnCase{"SlowFacesLookAt", {0.3f, 0, 0}, {0, 0, 1}, 0},
                      TurnCase{"FastFacesVelocity", {0.31f, 0, 0}, {0, 0, 1}, 90},
                      TurnCase{"HeightOfLookAtIgnored", {}, {1, 5, 0}, 90},
                      TurnCase{"ZeroLookAtKeepsHeading", {}, {}, 180},
                      TurnCase{"VerticalLookAtKeepsHeading", {}, {0, 1, 0}, 180}),
    [](const auto& info) { return info.param.name; });

// The way is 16 units, a little over 5 seconds at speed 3. The checks after 2 seconds therefore
// catch the character in mid-walk, and the 7 seconds in all are enough to arrive. The animator
// gets 3 / 3 = 1.
TEST_F(AIMotor, WalksToTheDestinationAtTheCharactersSpeedAndReportsIt) {
  MotorFixture::Floor();
  Make({-8, 0, 0}, 3);
  tw.Step();
  ASSERT_TRUE(controller->SetDestination({8, 0, 0}));
  tw.StepSeconds(2);
  EXPECT_NEAR(agent->speed, 3, 1e-5);
  EXPECT_NEAR(controller->Velocity().magnitude(), 3, 0.1f);
  EXPECT_NEAR(animator->GetFloat("Speed"), 1, 0.05f);
  EXPECT_GT(ModelForward().x, 0.99f);  // faces its walk
  tw.StepSeconds(5);
  EXPECT_NEAR(root->transform().position().x, 8, 0.1f);
}

// The floor ends at z = 20, so the root at z = 60 has no mesh below it. Only the destination is
// refused. Stop still succeeds, and MovePosition places the root directly, even at another point
// off the mesh.
TEST_F(AIMotor, OffTheMeshItRefusesDestinationsAndPlacesInsteadOfWarping) {
  MotorFixture::Floor();
  Make({0, 0, 60});
  tw.Step();
  // The rest means nothing if the agent did find the mesh, so this ends the test.
  ASSERT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(controller->SetDestination({0, 0, 0}));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_TRUE(controller->Stop());
  EXPECT_TRUE(controller->MovePosition({0, 0, 70}));
  EXPECT_NEAR(root->transform().position().z, 70, 1e-5);
}

TEST_F(AIMotor, OnTheMeshMovePositionWarpsAndStopHolds) {
  MotorFixture::Floor();
  Make({0, 0, 0});
  tw.Step();
  EXPECT_TRUE(controller->MovePosition({5, 0, 5}));
  EXPECT_NEAR(root->transform().position().x, 5, 1e-3);
  ASSERT_TRUE(controller->SetDestination({-5, 0, 5}));
  // The way is 10 units, or 2.5 seconds at speed 4, so the stop comes well before arrival.
  tw.StepSeconds(0.5f);
  EXPECT_TRUE(controller->Stop());
  // This second lets the agent come to rest, and the position is only then taken as the one to
  // hold.
  tw.StepSeconds(1);
  Vector3 held = root->transform().position();
  tw.StepSeconds(1);
  EXPECT_LT((root->transform().position() - held).magnitude(), 1e-3f);
  EXPECT_TRUE(agent->isStopped());
}

struct SpeedParameterCase {
  std::string name;
  float moveSpeed;
  float walkSpeed;  // the agent's own speed, set after the motor (a slower walk)
  float expected;
  friend void PrintTo(const SpeedParameterCase& c, std::ostream* os) { *os << c.name; }
};

class AIMotorSpeed : public AIMotor, public ::testing::WithParamInterface<SpeedParameterCase> {};

// The parameter is the real speed divided by the walking speed, so 2 / 4 gives 0.5. A walking
// speed of zero or less must give 0 and not a division by zero. In 90 frames even speed 4 covers
// only about 6 of the 16 units, so the agent never arrives during the measurement.
TEST_P(AIMotorSpeed, SpeedParameterIsTheShareOfTheWalkingSpeed) {
  const SpeedParameterCase& c = GetParam();
  MotorFixture::Floor();
  Make({-8, 0, 0}, c.moveSpeed);
  tw.Step();
  agent->SetDestination({8, 0, 0});
  // The agent walks at walkSpeed: the motor sets it each frame, so the test
  // holds the agent's own speed through the crowd's cap instead.
  for (int i = 0; i < 90; ++i) {
    tw.Step();
    // Only the length changes, so the agent keeps to its path. This comes after the frame, so the
    // next frame's motor reads the slower velocity.
    agent->SetVelocity(agent->velocity().normalized() * c.walkSpeed);
  }
  float speed = animator->GetFloat("Speed");
  EXPECT_FALSE(std::isnan(speed));
  EXPECT_NEAR(speed, c.expected, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(SpeedParameter, AIMotorSpeed,
                         ::testing::Values(SpeedParameterCase{"HalfSpeed", 4, 2, 0.5f},
                                           SpeedParameterCase{"NoWalkingSpeed", 0, 0, 0},
                                           SpeedParameterCase{"NegativeWalkingSpeed", -2, 0, 0}),
                         [](const auto& info) { return info.param.name; });

// The joystick walker on a floor, with a joystick fed by pointer frames.
class ArcadeMotor : public ::testing::Test, public MotorFixture {
 protected:
  TouchJoystick* joy = nullptr;
  // The component lives on its own object, apart from the stick's graphic, so a test can destroy
  // the one and leave the other.
  SceneObject* joyHost = nullptr;
  ArcadeIdleCharacterMotor* motor = nullptr;

  // The host stays inactive until the curve and the stick are assigned, so the joystick never
  // becomes active without them. The constant curve gives 1 everywhere, which leaves the push
  // itself to decide the strength.
  void MakeJoystick() {
    SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
    SceneObject* canvas = RectTransform::CreateObject("Canvas");
    canvas->SetLayer(LayerMask::NameToLayer("UI"));
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    UISystem::Get().UpdateCanvasRects();
    SceneObject* stick = RectTransform::CreateObject("Joystick", &canvas->transform());
    joyHost = SceneObject::Create("Input");
    joyHost->SetActive(false);
    joy = joyHost->AddComponent<TouchJoystick>();
    joy->curve = AnimationCurve::Constant(0, 10, 1);
    joy->joystick = stick->GetComponent<RectTransform>();
    joyHost->SetActive(true);
  }
  void Make() {
    Application::ResetState();
    MotorFixture::Floor();
    MakeJoystick();
    // The floor's top is at height 0 and the root starts above it, so tests step a few frames
    // before they measure.
    Begin({0, 1.1f, 0});
    root->AddComponent<CharacterController>();
    // The stick's input is never longer than 1: the diagonal limit, meant for
    // two keys held at once, would slow every direction off the axes.
    root->AddComponent<CharacterMovement>()->m_LimitDiagonalSpeed = false;
    motor = Finish<ArcadeIdleCharacterMotor>(4, 1000);
  }
  // Holds the pointer `drag` pixels from where it went down (radius 500).
  void Drag(Vector2 drag, int frames) {
    // The pointer first goes down at the start point, then is held at the offset. It is never
    // lifted, so the stick stays pushed after the last frame here.
    Vector2 start(540, 600);
    tw.PointerFrame(start, true);
    for (int i = 0; i < frames; ++i) tw.PointerFrame(start + drag, true);
  }
  Vector3 Flat() const {
    Vector3 p = root->transform().position();
    return {p.x, 0, p.z};
  }
};

TEST_F(ArcadeMotor, StickTurnsTheModelAndWalksWhereItFaces) {
  Make();
  tw.Step(10);  // settled on the floor
  Drag({500, 0}, 60);  // full right
  EXPECT_GT(ModelForward().x, 0.99f);
  EXPECT_GT(Flat().x, 2.5f);  // about 4 units a second for most of a second
  EXPECT_NEAR(Flat().z, 0, 0.2f);
  EXPECT_NEAR(animator->GetFloat("Speed"), 1, 0.05f);
  EXPECT_EQ(root->transform().rotation(), Quaternion::identity());
}

// A push of 250 of the 500 pixel radius is 0.5, so the walk is 0.5 * 4 = 2 units a second. The
// first drag brings the character up to speed. The second is the measured one: 30 frames are half
// a second, hence the division by 0.5.
TEST_F(ArcadeMotor, HalfPushedStickWalksAtHalfSpeed) {
  Make();
  tw.Step(10);
  Drag({0, 250}, 40);
  Vector3 a = Flat();
  Drag({0, 250}, 30);
  EXPECT_NEAR((Flat() - a).magnitude() / 0.5f, 2, 0.15f);
  EXPECT_NEAR(animator->GetFloat("Speed"), 0.5f, 0.05f);
}

// So small a push must leave the model facing +z, where it started.
TEST_F(ArcadeMotor, ATinyPushDoesNotTurnTheCharacter) {
  Make();
  tw.Step(10);
  Drag({4, 0}, 10);  // 0.008 of the radius
  EXPECT_GT(ModelForward().z, 0.999f);
}

struct JoystickLossCase {
  std::string name;
  // True destroys the joystick's whole object, false only disables the component. The motor has to
  // cope with both a dead joystick and a silent one.
  bool destroy;
  friend void PrintTo(const JoystickLossCase& c, std::ostream* os) { *os << c.name; }
};

class ArcadeMotorJoystickLoss : public ArcadeMotor, public ::testing::WithParamInterface<JoystickLossCase> {};

// The pointer is still held at full right when the joystick goes, so only its loss can end the
// walk. The speed check before it makes sure that there is a walk to end. Thirty frames are
// allowed for slowing down before the resting position is taken.
TEST_P(ArcadeMotorJoystickLoss, CharacterStopsWhenTheJoystickGoes) {
  Make();
  tw.Step(10);
  Drag({500, 0}, 20);
  ASSERT_GT(controller->Velocity().magnitude(), 3);
  if (GetParam().destroy)
    DestroyImmediate(joyHost);
  else
    joy->SetEnabled(false);
  tw.Step(30);
  Vector3 at = Flat();
  tw.Step(30);
  EXPECT_LT((Flat() - at).magnitude(), 0.01f);
  EXPECT_NEAR(animator->GetFloat("Speed"), 0, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Loss, ArcadeMotorJoystickLoss,
                         ::testing::Values(JoystickLossCase{"Disabled", false}, JoystickLossCase{"Destroyed", true}),
                         [](const auto& info) { return info.param.name; });

class FPSMotor : public ::testing::Test, public MotorFixture {
 protected:
  FPSCharacterMotor* motor = nullptr;
  SceneObject* eye = nullptr;
  // The parts are put together here and not through Finish, because Finish activates the character
  // and the camera has to be assigned before that.
  void Make(float pitch = 0) {
    MotorFixture::Floor();
    Begin({0, 1.1f, 0});
    root->transform().SetRotation(Quaternion::Euler(pitch, 0, 0));
    eye = SceneObject::Create("Eye");
    eye->transform().SetParent(&root->transform(), false);
    root->AddComponent<CharacterController>();
    root->AddComponent<CharacterMovement>();
    auto* m = root->AddComponent<FPSCharacterMotor>();
    m->camera = &eye->transform();
    motor = m;
    auto* animation = model->AddComponent<AICharacterAnimationController>();
    controller = AddController({m});
    controller->animation = animation;
    controller->moveSpeed = 5;
    Activate();
  }
};

// Moving the mouse up makes the pitch negative, and 60 frames of 40 pixels are far more than the
// clamp lets through. The eye's angle is read in the range from 0 to 360, so -80 shows as 360 - 80
// = 280.
TEST_F(FPSMotor, MouseUpFarEnoughStopsThePitchAtTheClamp) {
  Make();
  tw.Step();
  for (int i = 0; i < 60; ++i) {
    tw.input->SetPointer({100, 100.0f + i * 40});
    tw.Step();
  }
  EXPECT_NEAR(motor->RotX(), -80, 1e-3);
  EXPECT_NEAR(eye->transform().localEulerAngles().x, 280, 0.05f);
}

TEST_F(FPSMotor, PitchOfTheStartingPoseIsReadSigned) {
  Make(-10);  // stored as 350 degrees
  tw.Step();
  // 350 has to become 350 - 360 = -10, on the same signed scale as the clamp at -80.
  EXPECT_NEAR(motor->RotX(), -10, 0.01f);
}

// The input is the character's speed of 5, which the walker cuts to 1 and multiplies by its own
// walk speed of 5, so the result is 5 units a second and not 25.
TEST_F(FPSMotor, KeysWalkAtFullInputAndMouseXTurnsTheRoot) {
  Make();
  tw.Step(10);
  tw.input->SetKey(KeyCode::W, true);
  tw.Step(30);
  auto* walker = root->GetComponent<CharacterMovement>();
  EXPECT_NEAR(walker->m_Input.y, 5, 1e-4);  // clamped by the walker to 1
  EXPECT_NEAR(walker->WalkSpeed(), 5, 1e-4);
  EXPECT_NEAR(controller->Velocity().z, 5, 0.2f);
  tw.input->SetKey(KeyCode::W, false);
  // This frame sets the pointer's starting point, so the next one sees a move of 60 pixels to the
  // right and none up or down. Unlike the other two motors, this one turns the root.
  tw.input->SetPointer({100, 100});
  tw.Step();
  tw.input->SetPointer({160, 100});
  tw.Step();
  EXPECT_GT(motor->RotY(), 0.1f);
  EXPECT_NEAR(root->transform().localEulerAngles().y, motor->RotY(), 0.05f);
}

}  // namespace
