/*
 * Writes the obstacle's cost to its sign at Start. A later change to damage or instaKill shows
 * after another Refresh, which is registered by name for that reason among the class's methods.
 */
#include "game/runner/ObstacleDamageLabel.h"

#include "engine/data/Reflect.h"
#include "engine/math/NumberText.h"
#include "engine/ui/Text.h"
#include "game/runner/ObstacleController.h"

void ObstacleDamageLabel::Refresh() {
  if (!obstacle || !text) return;
  text->SetText(obstacle->instaKill ? "KILL" : "-" + engine::NumberText::FormatFloat(obstacle->damage));
}

static engine::TypeRegistration<ObstacleDamageLabel> registration("ObstacleDamageLabel", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Required("obstacle", &ObstacleDamageLabel::obstacle);
  t.Required("text", &ObstacleDamageLabel::text);
  t.Method("Refresh", &ObstacleDamageLabel::Refresh);
});
