#pragma once
// Opens or closes a panel (the settings panel) when its button is clicked.
#include "engine/scene/Ref.h"
#include "game/core/ButtonAction.h"

namespace engine {
class SceneObject;
}

class PanelToggleButton : public ButtonAction {
 public:
  engine::Ref<engine::SceneObject> panel;

  void Execute() override;
};
