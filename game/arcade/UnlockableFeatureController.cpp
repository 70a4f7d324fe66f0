/*
 * Hands the list of unlockables to the feature base as plain pointers and registers the And/Or
 * mode by name.
 */
#include "game/arcade/UnlockableFeatureController.h"

#include "engine/data/Reflect.h"
#include "engine/reflect/EnumInfo.h"

// An unset reference goes in as a null pointer instead of being dropped, so the result keeps the
// length and order of unlockables.
std::vector<UnlockableController*> UnlockableFeatureController::Watched() const {
  std::vector<UnlockableController*> out;
  for (const auto& u : unlockables) out.push_back(u.get());
  return out;
}

static engine::EnumRegistration<UnlockableFeatureController::SelectionMode> modeEnum(
    "UnlockableFeatureController.SelectionMode",
    {{"And", UnlockableFeatureController::SelectionMode::And}, {"Or", UnlockableFeatureController::SelectionMode::Or}});

static engine::TypeRegistration<UnlockableFeatureController> registration("UnlockableFeatureController", [](auto& t) {
  t.template Base<FeatureController>();
  t.Field("unlockables", &UnlockableFeatureController::unlockables);
  t.Field("mode", &UnlockableFeatureController::mode);
});
