/*
 * Collects a quad for each visible particle, then turns them all into triangles sorted from far to
 * near. The view is fixed at construction because Add already measures distances from it. Call Add
 * for each effect before Triangles.
 */
#include "engine/render/ParticleBillboards.h"

#include <algorithm>

#include "engine/render/ParticleEffect.h"

namespace engine {

namespace {
// Share of a particle's life spent fading out.
constexpr float kFadeShare = 0.3f;
}  // namespace

float ParticleBillboards::FadeAt(float age, float lifetime) {
  if (lifetime <= 0) return 0;
  // With lifetime 1 a particle is opaque until age 0.7; at 0.85 the remaining 0.15 gives a fade of
  // 0.5.
  float left = 1 - age / lifetime;
  return std::clamp(left / kFadeShare, 0.0f, 1.0f);
}

void ParticleBillboards::Add(const ParticleEffect& effect) {
  const float half = effect.startSize * 0.5f;
  if (half <= 0) return;
  for (const auto& p : effect.particles()) {
    Color c = effect.startColor;
    c.a *= FadeAt(p.age, p.lifetime);
    if (c.a <= 0) continue;
    // The squared distance sorts the same way and saves a square root.
    quads_.push_back({p.position, half, c, (p.position - view_.position).sqrMagnitude()});
  }
}

std::vector<EffectVertex> ParticleBillboards::Triangles() const {
  std::vector<const Quad*> order;
  order.reserve(quads_.size());
  for (const Quad& q : quads_) order.push_back(&q);
  // Sorts pointers, leaving the quads in place; equal distances keep the order they were added in.
  std::stable_sort(order.begin(), order.end(), [](const Quad* a, const Quad* b) { return a->distance > b->distance; });
  std::vector<EffectVertex> out;
  out.reserve(order.size() * 6);
  for (const Quad* q : order) {
    Vector3 r = view_.right * q->halfSize, u = view_.up * q->halfSize;
    EffectVertex a{q->center - r - u, q->color}, b{q->center + r - u, q->color}, c{q->center + r + u, q->color},
        d{q->center - r + u, q->color};
    out.insert(out.end(), {a, b, c, a, c, d});
  }
  return out;
}

}  // namespace engine
