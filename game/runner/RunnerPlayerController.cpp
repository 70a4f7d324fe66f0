/*
 * Moves the runner from Update: while it is alive and the game has started, the follower gets its
 * speed, the swipe input places the runner sideways and the body is turned; otherwise the speed is
 * held at 0. movementType selects the matching pair of forward and sideways methods. The path is
 * looked for in Awake, on enabling and after a scene load, until one is found. Power running out
 * reaches Death through powerListener_, which OnEnable and OnDisable switch on and off.
 */
#include "game/runner/RunnerPlayerController.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/GameManager.h"
#include "game/runner/InputController.h"
#include "game/runner/PowerController.h"

bool RunnerPlayerController::IsAlive() const { return !powerController || powerController->isAlive; }

// The listener gets pointers to members, not a controller, because powerController is not filled
// yet during construction. Listening begins in OnEnable.
RunnerPlayerController::RunnerPlayerController()
    : powerListener_(this, &RunnerPlayerController::powerController, &PowerController::OnDead,
                     &RunnerPlayerController::Death) {}

void RunnerPlayerController::Awake() { FindPath(); }

void RunnerPlayerController::OnEnable() {
  FindPath();
  // The token is what OnDisable needs to remove this lambda, which captures this and must not stay
  // behind in the event.
  sceneLoadedToken_ = engine::SceneManager::sceneLoaded().Add([this](engine::Scene& s) { OnSceneLoaded(s); });
  powerListener_.Enable();
}

void RunnerPlayerController::OnDisable() {
  engine::SceneManager::sceneLoaded().Remove(sceneLoadedToken_);
  sceneLoadedToken_ = 0;
  powerListener_.Disable();
}

void RunnerPlayerController::FindPath() {
  // A path already set is kept and the follower is left alone, so a splineToFollow filled from
  // data needs the follower's own spline filled as well.
  if (splineToFollow) return;
  splineToFollow = engine::FindObjectOfType<engine::Spline>();
  // With no path found this assigns an empty one, and the next call searches again.
  if (splineFollower) splineFollower->spline = splineToFollow;
}

void RunnerPlayerController::Update() {
  GameManager* game = GameManager::Instance();
  if (IsAlive() && game && game->gameStarted()) {
    ProcessForwardMovement();
    // Without an input controller in the scene the runner still runs, straight.
    if (InputController* input = InputController::Instance()) ProcessMovementByInput(input->SwipeInput());
    ProcessRotation();
  } else if (splineFollower) {
    // Standing: input is not sampled, so drags before the start or after death do nothing.
    splineFollower->followSpeed = 0;
  }
  // Comes last so that the animator sees the speed chosen in this frame, including the 0 of a
  // standing runner.
  UpdateAnimator();
}

void RunnerPlayerController::UpdateAnimator() {
  if (animator && splineFollower) animator->SetFloat("Speed", splineFollower->followSpeed);
}

void RunnerPlayerController::SimpleHorizontalMovement(float position) {
  if (!character) return;
  engine::Vector3 p = character->localPosition();
  // Only x is replaced, which keeps the body's height and depth inside the root.
  p.x = position;
  character->SetLocalPosition(p);
}

void RunnerPlayerController::BezierHorizontalMovement(float position) {
  if (splineFollower) splineFollower->FirstOffsetKey().offset.x = position;
}

void RunnerPlayerController::ProcessMovementByInput(float variation) {
  // Despite its name, variation is used as a position and not as a step: 1.5 puts the runner at x
  // = 1.5, wherever it was before.
  if (movementType == MovementType::Horizontal)
    SimpleHorizontalMovement(variation);
  else
    BezierHorizontalMovement(variation);
}

void RunnerPlayerController::ProcessForwardMovement() {
  if (movementType == MovementType::Horizontal)
    SimpleForwardMovement();
  else
    BezierForwardMovement();
}

void RunnerPlayerController::SimpleForwardMovement() {
  if (!splineFollower) return;
  splineFollower->follow = IsAlive();
  // slowModifier acts in this mode only: speed 6 with a modifier of 0.5 gives 3, while
  // BezierForwardMovement uses the full 6.
  splineFollower->followSpeed = slowModifier * speed;
}

void RunnerPlayerController::BezierForwardMovement() {
  if (!splineFollower) return;
  splineFollower->followSpeed = speed;
  splineFollower->follow = true;
}

void RunnerPlayerController::ProcessRotation() {
  InputController* input = InputController::Instance();
  if (!input || !input->allowInput || !rotationTransform) return;
  // A vector of almost no length gives no direction to look in, so the current rotation stays.
  if (rotationAmount.sqrMagnitude() < 1e-10f) return;
  const engine::Quaternion target = engine::Quaternion::LookRotation(rotationAmount);
  // Turning back to straight ahead is four times as quick: with rotationSpeed 5 and a frame of
  // 0.02 s, the blend factor is 0.4 instead of 0.1.
  const float rate = rotationAmount == engine::Vector3::forward() ? rotationSpeed * 4 : rotationSpeed;
  const engine::Quaternion next =
      engine::Quaternion::Slerp(rotationTransform->localRotation(), target, rate * engine::Time::deltaTime());
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  const float dot = std::fabs(engine::Quaternion::Dot(next, forwardRotation));
  // For unit quaternions the angle between them is twice the arc cosine of their dot product, here
  // turned into degrees: 0.94 gives about 40. Values next to 1 count as 0, and fmin keeps rounding
  // from leaving the range of acos.
  const float angle = dot > 0.999999f ? 0 : 2 * std::acos(std::fmin(dot, 1.0f)) * 57.29578f;
  // A step beyond the limit is dropped whole, not clamped, so the body keeps its last accepted
  // rotation.
  if (angle <= maxRotationAngle) rotationTransform->SetLocalRotation(next);
}

static engine::EnumRegistration<RunnerPlayerController::MovementType> movementTypeNames(
    "RunnerPlayerController.MovementType", {{"Horizontal", RunnerPlayerController::MovementType::Horizontal},
                                            {"Bezier", RunnerPlayerController::MovementType::Bezier}});

static engine::TypeRegistration<RunnerPlayerController> registration("RunnerPlayerController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("movementType", &RunnerPlayerController::movementType);
  t.Field("animator", &RunnerPlayerController::animator);
  t.Field("ragdoll", &RunnerPlayerController::ragdoll);
  t.Required("character", &RunnerPlayerController::character);
  t.Field("speed", &RunnerPlayerController::speed);
  t.Field("slowModifier", &RunnerPlayerController::slowModifier);
  t.Field("splineToFollow", &RunnerPlayerController::splineToFollow);
  t.Required("splineFollower", &RunnerPlayerController::splineFollower);
  t.Field("allowRotation", &RunnerPlayerController::allowRotation);
  t.Field("rotationTransform", &RunnerPlayerController::rotationTransform);
  t.Field("rotationSpeed", &RunnerPlayerController::rotationSpeed);
  t.Field("maxRotationAngle", &RunnerPlayerController::maxRotationAngle);
  t.Required("powerController", &RunnerPlayerController::powerController);
  t.template RequiresInScene<InputController>();
  t.Method("Death", &RunnerPlayerController::Death);
});
