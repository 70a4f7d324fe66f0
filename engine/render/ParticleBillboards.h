#pragma once
// Turns live particles into camera-facing quads. Particles of every effect
// in view are gathered first and sorted together, so blending stays right
// where two effects overlap.
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/EffectVertex.h"

namespace engine {

class ParticleEffect;

class ParticleBillboards {
 public:
  // Where the camera is and which way its screen axes point in the world.
  struct View {
    Vector3 position;
    Vector3 right = Vector3::right();
    Vector3 up = Vector3::up();
  };

  explicit ParticleBillboards(const View& view) : view_(view) {}

  // Takes the effect's live particles as they are now.
  void Add(const ParticleEffect& effect);
  int count() const { return static_cast<int>(quads_.size()); }
  // Two triangles per particle, the farthest particle first.
  std::vector<EffectVertex> Triangles() const;

  // Particles fade out over the last part of their life instead of popping.
  static float FadeAt(float age, float lifetime);

 private:
  struct Quad {
    Vector3 center;
    float halfSize;
    Color color;
    float distance;
  };
  View view_;
  std::vector<Quad> quads_;
};

}  // namespace engine
