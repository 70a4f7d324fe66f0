/*
 * Loads templates for deferred references through the asset database and logs what went wrong, so
 * a caller only has to handle a null root.
 */
#include "engine/data/TemplateRef.h"

#include "engine/data/AssetDatabase.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TypeOf.h"

namespace engine {

SceneObject* LoadDeferredTemplate(const std::string& path) {
  LoadErrors errors;
  SceneObject* root = AssetDatabase::Get().LoadTemplate(path, &errors);
  if (root) return root;
  // The collected details come first, then one line naming the template.
  for (const LoadError& e : errors) Log::Error(e.ToString());
  Log::Error("template \"" + path + "\" could not be loaded");
  return nullptr;
}

void LogTemplateLacks(const std::string& path, const std::type_info& wanted) {
  Log::Error("template \"" + path + "\" has no " + DemangledName(wanted) + " on its root");
}

}  // namespace engine
