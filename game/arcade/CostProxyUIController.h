#pragma once
// Shows what a cost point still owes: per currency its icon and the amount
// in the short number form.
#include <vector>

#include "engine/events/FieldListener.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/arcade/CostProxyController.h"

class CostProxyUIController : public engine::Behaviour {
 public:
  struct Cost {
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> label;
  };
  std::vector<Cost> costs;

  CostProxyUIController();

  CostProxyController* controller() const { return controller_.get(); }
  // Shows (and, while enabled, follows) another cost point.
  void SetController(CostProxyController* c) {
    controller_ = c;
    controllerListener_.Refresh();
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void UpdateState();
  // Per owed currency its icon and its amount in the short number form; a
  // display with fewer entries than currencies shows what it has room for.
  static void ShowCosts(std::vector<Cost>& costs, const std::vector<IdleFramework::CurrencyAmount>& owed);

 private:
  void Unlockable_OnUpdate(engine::Object* sender, const engine::EventArgs& e);
  engine::Ref<CostProxyController> controller_;
  // Only an enabled view listens to its cost point.
  engine::FieldListener<CostProxyController> controllerListener_;
};
