/*
 * Forwards movement, turning and stopping to the current motor, and answers false or zero when
 * there is none. Awake gathers the components, picks the first motor and switches all motors off;
 * Start switches the chosen one on. A later change of motor follows the same pattern, all off and
 * then one on, so that two motors do not drive the character together.
 */
#include "game/characters/CharacterBaseController.h"

#include <string>

#include "engine/data/Reflect.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "game/characters/AICharacterAnimationController.h"
#include "game/characters/AICharacterBaseState.h"
#include "game/characters/CharacterMoveWithPlatform.h"

template <class S, class A>
engine::Vector3 CharacterBaseController<S, A>::Velocity() const {
  return currentMotor ? currentMotor->velocity() : engine::Vector3::zero();
}

// A dead character reports 0 here even if its motor still has velocity; Velocity itself makes no
// such check.
template <class S, class A>
float CharacterBaseController<S, A>::CurrentSpeed() const {
  return IsAlive() ? Velocity().magnitude() : 0.0f;
}

template <class S, class A>
engine::Vector3 CharacterBaseController<S, A>::Forward() const {
  return character ? character->forward() : transform().forward();
}

template <class S, class A>
engine::Transform* CharacterBaseController<S, A>::ActivePlatform() const {
  return moveWithPlatform_ ? moveWithPlatform_->activePlatform.get() : nullptr;
}

template <class S, class A>
void CharacterBaseController<S, A>::Awake() {
  rigidbody_ = GetComponent<engine::Rigidbody>();
  moveWithPlatform_ = GetComponent<CharacterMoveWithPlatform>();
  stateMachine_ = GetComponent<StateMachine>();
  // A missing state machine is added, so that state changes work without one set up on the object.
  if (!stateMachine_) stateMachine_ = AddComponent<StateMachine>();
  if (!motors.empty()) currentMotor = motors[0];
  DisableInput();
}

// Enables whatever currentMotor holds by now, so a motor chosen between Awake and Start is kept.
template <class S, class A>
void CharacterBaseController<S, A>::Start() {
  if (currentMotor) currentMotor->SetEnabled(true);
}

// Measured in three dimensions from the root, not the model, so a height difference counts too.
// The limit is inclusive: at a maxDistance of 0.5, a distance of exactly 0.5 has arrived.
template <class S, class A>
bool CharacterBaseController<S, A>::HasReached(const engine::Vector3& destination, float maxDistance) const {
  return engine::Vector3::Distance(transform().position(), destination) <= maxDistance;
}

template <class S, class A>
bool CharacterBaseController<S, A>::MovePosition(const engine::Vector3& position) {
  return currentMotor && currentMotor->MovePosition(position);
}

template <class S, class A>
bool CharacterBaseController<S, A>::LookAt(engine::Transform* target) {
  // Zero is passed on rather than skipped, so a motor that stores the direction, as
  // ArcadeIdleCharacterMotor does, forgets the former target.
  if (!target) return LookAt(engine::Vector3::zero());
  const engine::Vector3 from = character ? character->position() : transform().position();
  return LookAt(target->position() - from);
}

template <class S, class A>
bool CharacterBaseController<S, A>::LookAt(const engine::Vector3& direction) {
  return currentMotor && currentMotor->LookAt(direction);
}

template <class S, class A>
bool CharacterBaseController<S, A>::Stop() {
  return currentMotor && currentMotor->Stop();
}

// Asks the motor directly, so it ignores IsAlive and any override of Velocity. The small threshold
// keeps rounding noise from counting as movement.
template <class S, class A>
bool CharacterBaseController<S, A>::IsMoving() const {
  return currentMotor && currentMotor->velocity().magnitude() > 0.001f;
}

template <class S, class A>
bool CharacterBaseController<S, A>::SetDestination(const engine::Vector3& destination) {
  return currentMotor && currentMotor->SetDestination(destination);
}

// Without the platform component the request is dropped and ActivePlatform stays null.
template <class S, class A>
void CharacterBaseController<S, A>::SetActivePlatform(engine::Transform* platform) {
  if (moveWithPlatform_) moveWithPlatform_->activePlatform = platform;
}

template <class S, class A>
void CharacterBaseController<S, A>::DisableInput() {
  for (CharacterMotor* motor : GetComponents<CharacterMotor>()) motor->SetEnabled(false);
}

template <class S, class A>
void CharacterBaseController<S, A>::SetCurrentMotor(int index) {
  // With two motors, 0 and 1 pass and 2 is refused before anything is switched off. An empty list
  // refuses every index.
  if (index < 0 || index >= static_cast<int>(motors.size())) {
    engine::Log::Warning("SetCurrentMotor: " + sceneObject().Path() + " has " + std::to_string(motors.size()) +
                         " motors, so index " + std::to_string(index) + " names none; the motor stays");
    return;
  }
  DisableInput();
  currentMotor = motors[static_cast<std::size_t>(index)];
  // An empty slot in the list passes the range check and leaves the character without a motor, so
  // its movement requests then return false.
  if (currentMotor) currentMotor->SetEnabled(true);
}

// The one instantiation the game uses; another pair of types needs its own line here.
template class CharacterBaseController<AICharacterBaseState, AICharacterAnimationController>;

using AICharacterBase = CharacterBaseController<AICharacterBaseState, AICharacterAnimationController>;

static engine::TypeRegistration<AICharacterBase> registration(
    "CharacterBaseController<AICharacterBaseState, AICharacterAnimationController>", [](auto& t) {
      t.template Base<engine::Behaviour>();
      t.Field("character", &AICharacterBase::character);
      t.Field("animation", &AICharacterBase::animation);
      t.Field("moveSpeed", &AICharacterBase::moveSpeed);
      t.Field("rotationSpeed", &AICharacterBase::rotationSpeed);
      t.Field("motors", &AICharacterBase::motors);
      t.Method("DisableInput", &AICharacterBase::DisableInput);
      // The lambda converts the argument to int and selects the index overload rather than the
      // template of the same name.
      t.Method("SetCurrentMotor", 1, [](AICharacterBase& self, const engine::MethodArg& arg) {
        self.SetCurrentMotor(engine::ConvertArg<int>(arg));
      });
    });
