#pragma once
// The settings panel's vibration switch: a click turns haptics on or off
// (the choice is kept in the preference store by the haptics manager), and
// the label says which it is. On start the stored choice is applied.
#include <string>

#include "engine/scene/Ref.h"
#include "game/core/ButtonAction.h"

namespace engine {
class Text;
}

class HapticsToggleButton : public ButtonAction {
 public:
  engine::Ref<engine::Text> label;
  std::string onText = "VIBRATION: ON";
  std::string offText = "VIBRATION: OFF";

  void Start() override;
  void Execute() override;
  void ShowState();
};
