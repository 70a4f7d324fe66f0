#pragma once
// An enemy standing on the road: idle until the runner comes within
// `detectionDistance`, then it walks up and attacks; its power decides who
// wins the exchange (EnemyPowerExchangeController). Dead once its power is 0.
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "game/characters/AICharacterController.h"

namespace engine {
class Transform;
}
class GameManager;
class PowerController;

class RunnerEnemyController : public AICharacterController {
 public:
  engine::Ref<PowerController> powerController;
  bool isAttacking = false;
  float detectionDistance = 5;
  engine::Ref<engine::Transform> targetAim;
  engine::Ref<engine::Transform> hitFx;
  engine::Ref<engine::Transform> ragdoll;
  // Seconds a thrown ragdoll stays before it is removed (0 or less: it
  // stays), so a long road does not fill with simulated bodies.
  float ragdollLifetime = 3;
  engine::Callback OnDeath;

  PowerController* GetPowerController() const { return powerController.get(); }
  engine::Transform* TargetAim() const { return targetAim.get(); }
  engine::Transform* Ragdoll() const { return ragdoll.get(); }
  GameManager* game() const;

  bool IsAlive() const override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void PlayHitFX();
  void SetTrigger(const char* name);
  void ResetTrigger(const char* name);

 protected:
  void NextState() override;

 private:
  // Only an enemy still standing cheers over a lost run; the dead lie still.
  void OnGameLost();
  engine::Ref<GameManager> listenedGame_;
};
