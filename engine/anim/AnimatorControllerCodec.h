#pragma once
// How a field holding an animator controller reads from content: the
// controller's name ("Weapon" for assets/controllers/Weapon.json) or null.
// Include it in the source that registers such a field, after Reflect.h.
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/data/Codec.h"

namespace engine {

template <>
struct Codec<std::shared_ptr<RuntimeAnimatorController>> {
  static void Read(const json& j, std::shared_ptr<RuntimeAnimatorController>& m, LoadContext& ctx) {
    if (j.is_null()) {
      m.reset();
      return;
    }
    if (!j.is_string()) {
      ctx.Error("expected a controller name, found " + JsonKindName(j));
      return;
    }
    LoadErrors errors;
    m = AnimatorControllerLibrary::Load(j.get<std::string>(), &errors);
    if (!m) {
      std::string why;
      for (auto& e : errors) why += (why.empty() ? "" : "; ") + e.ToString();
      ctx.Error("animator controller \"" + j.get<std::string>() + "\" cannot be loaded (" + why + ")");
    }
  }
  static json Write(const std::shared_ptr<RuntimeAnimatorController>& m) { return m ? json(m->name) : json(nullptr); }
  static void Copy(std::shared_ptr<RuntimeAnimatorController>& d, const std::shared_ptr<RuntimeAnimatorController>& s,
                   CopyContext&) {
    d = s;
  }
};

}  // namespace engine
