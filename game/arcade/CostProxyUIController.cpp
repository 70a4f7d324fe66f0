/*
 * Writes the owed amounts of a cost point into icon and label pairs. The display is filled once at
 * start and again whenever the point raises OnUpdate, which is heard through a field listener
 * switched on and off with the component. Slots and currencies pair up by index, so their order
 * has to match.
 */
#include "game/arcade/CostProxyUIController.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/LoadError.h"
#include "engine/data/Reflect.h"
#include "engine/ui/Sprite.h"
#include "game/idle/CurrencyData.h"
#include "game/idle/Extensions.h"

// The listener is given the member that holds the cost point, not a cost point itself, because
// Awake or SetController fills that member later.
CostProxyUIController::CostProxyUIController()
    : controllerListener_(this, &CostProxyUIController::controller_, &CostProxyController::OnUpdate,
                          &CostProxyUIController::Unlockable_OnUpdate) {}

void CostProxyUIController::Awake() { controller_ = GetComponent<CostProxyController>(); }

void CostProxyUIController::OnEnable() { controllerListener_.Enable(); }

void CostProxyUIController::OnDisable() { controllerListener_.Disable(); }

void CostProxyUIController::Start() { UpdateState(); }

void CostProxyUIController::Unlockable_OnUpdate(engine::Object*, const engine::EventArgs&) { UpdateState(); }

void CostProxyUIController::UpdateState() {
  if (controller_) ShowCosts(costs, controller_->CurrentCosts());
}

void CostProxyUIController::ShowCosts(std::vector<Cost>& costs, const std::vector<IdleFramework::CurrencyAmount>& owed) {
  // The shorter list sets the count: with three owed currencies and two slots the third is not
  // drawn, and with one currency the second slot keeps its previous content.
  for (std::size_t i = 0; i < owed.size() && i < costs.size(); ++i) {
    IdleFramework::CurrencyData* data = owed[i].CurrencyData();
    if (costs[i].icon && data && !data->icon.empty()) {
      // Load errors go into a local and are dropped; an icon that yields no sprite leaves the old
      // one in place, and the label is still written.
      engine::LoadErrors ignored;
      if (auto* sprite = engine::AssetDatabase::Get().Load<engine::Sprite>(data->icon, &ignored))
        costs[i].icon->SetSprite(sprite);
    }
    if (costs[i].label) costs[i].label->SetText(IdleFramework::Extensions::FormatCoins(owed[i].value));
  }
}

static engine::TypeRegistration<CostProxyUIController::Cost> costRegistration("CostProxyUIController.Cost", [](auto& t) {
  t.Field("icon", &CostProxyUIController::Cost::icon);
  t.Field("label", &CostProxyUIController::Cost::label);
});

static engine::TypeRegistration<CostProxyUIController> registration("CostProxyUIController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("costs", &CostProxyUIController::costs);
});
