/*
 * Squeezes a fruit step by step as bands are added and bursts it when the count is reached. Start
 * works out the share of deformation per band, and AddNewRubber raises targetDeformation by that
 * share and hooks Squeeze to the new band's OnCompress event. The routine then carries
 * currentDeformation to the target and calls Explode once the number of bands equals
 * rubbersNeeded. The rubbers list drives the number shown, the shake strength and the burst, so a
 * band has to be in it before those are refreshed.
 */
#include "game/runner/FruitController.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "engine/data/Spawner.h"
#include "engine/math/Mathf.h"
#include "engine/math/NumberText.h"
#include "engine/math/Random.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "game/runner/ObstacleController.h"
#include "game/runner/RubberAnimationController.h"
#include "game/runner/RubberController.h"

// With maxDeformation 100 and rubbersNeeded 4, each band is worth 25. The rest rotation has to be
// read before StartShake, which writes it back to the model.
void FruitController::Start() {
  deformationIncrement = maxDeformation / rubbersNeeded;
  if (fruit) skinnedMeshRenderer = fruit->GetComponentInChildren<engine::SkinnedMeshRenderer>();
  rubbers.clear();
  UpdateValue();
  if (fruitModel) restRotation_ = fruitModel->localRotation();
  StartShake();
}

// The shake loops with no end of its own, so it is killed along with the fruit.
void FruitController::OnDestroy() {
  if (tween) tween->Kill();
}

// Runs again for each new band, because the strength is fixed when the tween is made. With
// strength 5, increment 0.2 and 3 bands the roll is 5 * 0.2 * 3 = 3 degrees; with no bands it is
// 0.
void FruitController::StartShake() {
  if (!fruitModel) return;
  if (tween) tween->Kill();
  fruitModel->SetLocalRotation(restRotation_);
  tween = engine::TransformTweens::ShakeRotation(*fruitModel, kShakeCycle, {0, 0, ShakeStrength()}, vibrato, 90, true);
  tween->SetLoops(-1, engine::LoopType::Restart);
}

void FruitController::UpdateValue() {
  if (numberTxt) numberTxt->SetText(engine::NumberText::FormatFloat(rubbersNeeded - CurrentNumOfRubbers()));
}

void FruitController::AddNewRubber(engine::Material* color) {
  if (!rubberPrefab || !fruitModel) return;
  // Parented to the model, so the band shakes with it and is hidden with it.
  engine::SceneObject* copy =
      engine::Spawn(rubberPrefab->sceneObject(), fruitModel->position(), engine::Quaternion::identity(), fruitModel.get());
  copy->SetActive(true);
  auto* rubber = copy->GetComponent<RubberController>();
  targetDeformation += deformationIncrement;
  rubber->SetMaterial(color);
  // A random tilt of up to 10 degrees either way on each axis keeps the bands from all lying at
  // the same angle.
  copy->transform().SetLocalRotation(engine::Quaternion::Euler(
      engine::Random::Range(-10.0f, 10.0f), engine::Random::Range(-10.0f, 10.0f), engine::Random::Range(-10.0f, 10.0f)));
  if (RubberAnimationController* animation = rubber->AnimationController())
    animation->OnCompress.Add(this, &FruitController::Squeeze);
  // The band starts at the fruit's present deformation, not at the new target; the squeeze raised
  // by OnCompress closes the gap.
  rubber->SetDeformation(currentDeformation);
  rubbers.push_back(rubber);
  UpdateValue();
  StartShake();
}

// A squeeze still running is replaced, not queued. The new one goes on from currentDeformation,
// which the old one stored every frame, so the shape does not jump back.
void FruitController::Squeeze() {
  if (squeeze_) StopRoutine(squeeze_);
  squeeze_ = StartRoutine(SqueezeRoutine());
}

engine::Routine FruitController::SqueezeRoutine() {
  float elapsed = 0;
  while (elapsed < timeToSqueeze) {
    const float t = engine::Mathf::Clamp01(elapsed / timeToSqueeze);
    // The start of the blend moves too, since currentDeformation is overwritten below, so the
    // fruit closes in faster than linearly. From 0 to 25, t = 0.2 gives 5, then t = 0.4 gives 5 +
    // 0.4 * 20 = 13.
    const float d = currentDeformation + t * (targetDeformation - currentDeformation);
    // Each later band gets one unit less than the one before it: at d = 50 the third band gets 48.
    for (std::size_t i = 0; i < rubbers.size(); ++i)
      if (rubbers[i]) rubbers[i]->SetDeformation(d - static_cast<float>(i));
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetBlendShapeWeight(0, d);
    currentDeformation = d;
    co_await engine::WaitNextFrame{};
    elapsed += engine::Time::deltaTime();
  }
  // The loop stops with t still below 1, so the exact target is set here. A timeToSqueeze of 0
  // skips the loop, and its division, and comes straight here.
  currentDeformation = targetDeformation;
  for (std::size_t i = 0; i < rubbers.size(); ++i)
    if (rubbers[i]) rubbers[i]->SetDeformation(targetDeformation - static_cast<float>(i));
  if (WillExplode()) Explode();
}

void FruitController::Explode() {
  if (fruitModel) fruitModel->sceneObject().SetActive(false);
  if (fruitExplosion) fruitExplosion->sceneObject().SetActive(true);
  if (fruitUI) fruitUI->sceneObject().SetActive(false);
  if (auto* obstacle = GetComponentInChildren<ObstacleController>()) obstacle->sceneObject().SetActive(false);
  for (auto& rubber : rubbers)
    if (rubber) rubber->sceneObject().SetActive(false);
  OnExplode.Invoke();
  // The object outlives the burst by kGoneAfterBurst, leaving time for the explosion that was just
  // switched on.
  engine::Destroy(&sceneObject(), kGoneAfterBurst);
}

static engine::TypeRegistration<FruitController> registration("FruitController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("fruitType", &FruitController::fruitType);
  t.Field("fruit", &FruitController::fruit);
  t.Field("fruitModel", &FruitController::fruitModel);
  t.Field("fruitUI", &FruitController::fruitUI);
  t.Field("fruitExplosion", &FruitController::fruitExplosion);
  t.Field("rubberPrefab", &FruitController::rubberPrefab);
  t.Field("rubbersNeeded", &FruitController::rubbersNeeded);
  t.Field("timeToSqueeze", &FruitController::timeToSqueeze);
  t.Field("maxDeformation", &FruitController::maxDeformation);
  t.Field("numberTxt", &FruitController::numberTxt);
  t.Field("strength", &FruitController::strength);
  t.Field("strengthIncrement", &FruitController::strengthIncrement);
  t.Field("vibrato", &FruitController::vibrato);
  t.Field("OnExplode", &FruitController::OnExplode);
  t.Method("Squeeze", &FruitController::Squeeze);
  t.Method("Explode", &FruitController::Explode);
});
