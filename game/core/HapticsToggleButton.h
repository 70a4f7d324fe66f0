#pragma once
// The settings panel's vibration switch: a click turns haptics on or off
// (the choice is kept in the preference store by the haptics manager), and
// the label and the colour of its face say which it is. On start the stored
// choice is applied.
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "game/core/ButtonAction.h"

namespace engine {
class Graphic;
class Text;
}

class HapticsToggleButton : public ButtonAction {
 public:
  engine::Ref<engine::Text> label;
  std::string onText = "VIBRATION: ON";
  std::string offText = "VIBRATION: OFF";
  // Optional: a switched-off switch greys out, so the state reads at a glance.
  engine::Ref<engine::Graphic> face;
  engine::Color onColor = engine::Color(0.176f, 0.722f, 0.298f, 1);
  engine::Color offColor = engine::Color(0.42f, 0.45f, 0.5f, 1);

  void Start() override;
  void Execute() override;
  void ShowState();
};
