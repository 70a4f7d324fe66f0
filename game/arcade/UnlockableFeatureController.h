#pragma once
// Shows a piece of content once all (And) or any (Or) of a list of
// unlockables are unlocked, and an optional hint until then.
#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/arcade/FeatureController.h"
#include "game/arcade/UnlockableController.h"

class UnlockableFeatureController : public FeatureController {
 public:
  enum class SelectionMode : std::int32_t { And = 0, Or = 1 };

  std::vector<engine::Ref<UnlockableController>> unlockables;
  SelectionMode mode = SelectionMode::And;

 protected:
  std::vector<UnlockableController*> Watched() const override;
  bool All() const override { return mode == SelectionMode::And; }
};
