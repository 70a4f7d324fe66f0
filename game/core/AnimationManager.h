#pragma once
// The scene's service for particle effects: prepares an effect so that it
// does not start by itself, plays and stops effects, and hands out named,
// lazily made containers at the scene root to group spawned objects under.
#include <map>
#include <string>

#include "engine/render/ParticleEffect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneSingleton.h"

class AnimationManager : public SceneSingleton<AnimationManager> {
 public:
  // Compared exactly; a container destroyed since it was handed out is made anew.
  std::map<std::string, engine::Ref<engine::Transform>> containers;

  // The effect operations need no manager: a scene without one (the shipped
  // game has none) still prepares and plays its effects.
  static void InitFx(engine::ParticleEffect* effect);
  static void PlayFx(engine::ParticleEffect* effect);
  // Emission stops here and in child effects; what is out lives its time.
  static void StopFx(engine::ParticleEffect* effect);
  engine::Transform* GetContainer(const std::string& name);
};
