#pragma once
// Holds the mesh of an object: a primitive shape by name in content, or a
// mesh generated in code (a road strip, say), with the blend shapes content
// describes added to it (see BlendShapeDescription).
#include <memory>
#include <vector>

#include "engine/render/BlendShapeDescription.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
 public:
  PrimitiveType primitive = PrimitiveType::Cube;
  bool usePrimitive = true;
  // Added to the mesh's own shapes, in this order after them.
  std::vector<BlendShapeDescription> blendShapes;

  // The mesh in use: the generated one when set, else the primitive; with
  // the described shapes when there are any (made once per base mesh).
  std::shared_ptr<const Mesh> mesh() const;
  void SetMesh(std::shared_ptr<const Mesh> m);
  // A generated mesh the filter's owner keeps changing (it bumps the mesh's version).
  void SetMutableMesh(std::shared_ptr<Mesh> m);
  // A generated mesh this filter owns and may change.
  std::shared_ptr<Mesh> sharedMutableMesh() const { return mutable_; }

 private:
  std::shared_ptr<const Mesh> BaseMesh() const;
  std::shared_ptr<const Mesh> mesh_;
  mutable std::shared_ptr<const Mesh> shaped_;
  mutable std::weak_ptr<const Mesh> shapedFrom_;
  mutable unsigned shapedVersion_ = 0;
  mutable std::size_t shapedCount_ = 0;
  std::shared_ptr<Mesh> mutable_;
};

}  // namespace engine
