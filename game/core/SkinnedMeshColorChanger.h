#pragma once
// Recolours a model's toon materials with short colour tweens: the main,
// highlight, shadow and rim colours of every material instance of every
// renderer on the object and below it.
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class SkinnedMeshColorChanger : public engine::Behaviour {
 public:
  engine::Color mainColor;
  engine::Color highlightColor;
  engine::Color shadowColor;
  engine::Color rimLightingColor;
  float duration = 0.5f;
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> skinnedMeshRenderers;

  void Start() override;
  void ChangeColors(const engine::Color& main, const engine::Color& highlight, const engine::Color& shadow,
                    const engine::Color& rimLighting, float duration);
};
