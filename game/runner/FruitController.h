#pragma once
// A fruit on the last stretch of the road: every rubber band shot onto it
// squeezes it further and makes it shake harder; the squeeze that follows
// the last band bursts it, which also takes its obstacle off the road.
#include <string>
#include <vector>

#include "engine/events/HookableEvent.h"
#include "engine/math/Quaternion.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/runner/FruitType.h"

namespace engine {
class Material;
class SkinnedMeshRenderer;
class Text;
class Transform;
}  // namespace engine
class RubberController;

class FruitController : public engine::Behaviour {
 public:
  static constexpr float kShakeCycle = 0.1f;
  static constexpr float kGoneAfterBurst = 2;

  FruitType fruitType = FruitType::None;
  engine::Ref<engine::Transform> fruit;
  engine::Ref<engine::Transform> fruitModel;
  engine::Ref<engine::Transform> fruitUI;
  engine::Ref<engine::Transform> fruitExplosion;
  engine::Ref<RubberController> rubberPrefab;
  float rubbersNeeded = 1;
  float timeToSqueeze = 0.25f;
  float maxDeformation = 100;
  engine::Ref<engine::Text> numberTxt;
  float strength = 5;
  float strengthIncrement = 0.2f;
  int vibrato = 10;
  float currentDeformation = 0;
  float targetDeformation = 0;
  float deformationIncrement = 0;
  engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
  std::vector<engine::Ref<RubberController>> rubbers;
  engine::TweenRef tween;
  // Raised when the fruit bursts, for the level to hang effects on (a coin drop).
  engine::HookableEvent<> OnExplode;

  float RubbersNeeded() const { return rubbersNeeded; }
  float CurrentNumOfRubbers() const { return static_cast<float>(rubbers.size()); }
  // The roll of the shake for the bands now on the fruit, in degrees.
  float ShakeStrength() const { return strength * strengthIncrement * CurrentNumOfRubbers(); }

  void Start() override;
  void OnDestroy() override;

  void AddNewRubber(engine::Material* color);
  void UpdateValue();
  void Squeeze();
  bool WillExplode() const { return CurrentNumOfRubbers() == rubbersNeeded; }
  void Explode();

 private:
  engine::Routine SqueezeRoutine();
  // Each shake starts from the model's rest rotation; a shake killed midway
  // would otherwise hand its tilt to the next one, band after band.
  void StartShake();
  engine::Quaternion restRotation_;
  engine::RoutineHandle squeeze_;
};
