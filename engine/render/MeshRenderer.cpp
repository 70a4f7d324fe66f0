#include "engine/render/MeshRenderer.h"

#include "engine/data/Reflect.h"

namespace engine {

static TypeRegistration<MeshRenderer> registration("MeshRenderer", [](auto& t) { t.template Base<Renderer>(); });

}  // namespace engine
