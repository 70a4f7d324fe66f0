#pragma once
// Holds the mesh of an object: a primitive shape by name in content, or a
// mesh generated in code (a road strip, say).
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
 public:
  PrimitiveType primitive = PrimitiveType::Cube;
  bool usePrimitive = true;

  // The mesh in use: the generated one when set, else the primitive.
  std::shared_ptr<const Mesh> mesh() const;
  void SetMesh(std::shared_ptr<const Mesh> m);
  // A generated mesh the filter's owner keeps changing (it bumps the mesh's version).
  void SetMutableMesh(std::shared_ptr<Mesh> m);
  // A generated mesh this filter owns and may change.
  std::shared_ptr<Mesh> sharedMutableMesh() const { return mutable_; }

 private:
  std::shared_ptr<const Mesh> mesh_;
  std::shared_ptr<Mesh> mutable_;
};

}  // namespace engine
