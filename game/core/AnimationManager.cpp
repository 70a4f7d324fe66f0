/*
 * Prepares, plays and stops particle effects through static calls, and keeps a map of named
 * container objects made on first request.
 */
#include "game/core/AnimationManager.h"

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ObjectExtensions.h"

void AnimationManager::InitFx(engine::ParticleEffect* effect) {
  if (!effect) return;
  // Cleared before the object is activated, so that activation does not start the effect.
  effect->playOnAwake = false;
  effect->Stop();
  ObjectExtensions::ToggleActive(effect->sceneObject(), true);
}

void AnimationManager::PlayFx(engine::ParticleEffect* effect) {
  if (effect) effect->Play();
}

void AnimationManager::StopFx(engine::ParticleEffect* effect) {
  if (effect) effect->Stop(true, engine::ParticleStopBehavior::StopEmitting);
}

engine::Transform* AnimationManager::GetContainer(const std::string& name) {
  auto it = containers.find(name);
  // A name whose object was destroyed holds an empty reference, so it falls through and its entry
  // is replaced.
  if (it != containers.end() && it->second) return it->second.get();
  engine::SceneObject* obj = engine::SceneObject::Create(name);
  obj->transform().SetAsLastSibling();
  containers[name] = &obj->transform();
  return &obj->transform();
}

static engine::TypeRegistration<AnimationManager> registration("AnimationManager", [](auto& t) {
  t.template Base<engine::Behaviour>();
});
