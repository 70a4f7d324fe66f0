/*
 * Builds the tween sequences for resource pieces: pulled into a collector, jumping onto a stack,
 * or flying as currency to a target that may be a UI element. Each method sets up the starting
 * pose immediately and returns the sequence to the caller. Per-frame callbacks hold references and
 * check them, because a piece or an end point can be destroyed during the flight.
 */
#include "game/arcade/ResourceAnimationExtensions.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/arcade/ResourceController.h"
#include "game/arcade/ResourceStackController.h"

using engine::Ease;
using engine::Ref;
using engine::Transform;
using engine::TransformTweens;
using engine::Tweens;
using engine::Vector3;

std::shared_ptr<engine::Sequence> ResourceAnimationExtensions::AnimateCollect(ResourceController& resource,
                                                                              Transform& target) {
  constexpr float kDuration = 0.6f;
  Transform& piece = resource.transform();
  // Detached so that movement of the old parent no longer carries the piece along.
  piece.SetParent(nullptr, true);
  Ref<Transform> self = &piece, to = &target;
  // Each update starts from where the piece is now, so it follows a moving
  // collector and closes in faster than a straight line would.
  auto pull = Tweens::Value(0, 1, kDuration, [self, to](float t) {
    if (!self || !to) return;
    self->SetPosition(Vector3::Lerp(self->position(), to->position(), std::clamp(t, 0.0f, 1.0f)));
  });
  pull->SetEase(Ease::Linear).SetTarget(&piece);
  auto shrink = TransformTweens::Scale(piece, 0, kDuration);
  shrink->SetEase(Ease::Linear);
  auto s = Tweens::NewSequence();
  s->Insert(0, pull).Insert(0, shrink);
  // Both inner tweens are linear, so this is the only easing on the timeline: halfway through the
  // 0.6 seconds they stand at 0.25 of their course.
  s->SetEase(Ease::InQuad);
  return s;
}

std::shared_ptr<engine::Sequence> ResourceAnimationExtensions::AnimateMoveToStack(ResourceController& resource,
                                                                                  ResourceStackController& stack,
                                                                                  float duration) {
  Transform& content = resource.Content();
  // Read before the push and written back after it, so the jump starts where the piece was last
  // seen even if the push moves it. The jump then ends at the local origin.
  Vector3 was = content.position();
  stack.Push(&resource);
  content.SetPosition(was);
  auto s = Tweens::NewSequence();
  s->Insert(0, TransformTweens::LocalJump(content, Vector3::zero(), 1, 1, duration));
  // A full turn about each axis leaves the piece in the orientation it started with.
  s->Insert(0, TransformTweens::Rotate(content, Vector3(360, 360, 360), duration, engine::RotateMode::LocalAxisAdd));
  return s;
}

// With a duration of 1, the piece rises from 0 to 0.3 and flies from 0.3 to 0.9, while it grows
// until 0.5, shrinks until 1 and spins throughout. Rise and flight both write the position, so
// their spans must not overlap.
std::shared_ptr<engine::Sequence> ResourceAnimationExtensions::AnimateCollectCurrency(Transform& target,
                                                                                      Transform& from, Transform& to,
                                                                                      float duration) {
  target.SetPosition(from.position());
  target.SetLocalScale(Vector3::zero());
  // Drawn once and used by both the rise and the flight, so the flight begins where the rise ended
  // as long as the source has not moved.
  const Vector3 offset(engine::Random::Range(-2.0f, 2.0f), 3, engine::Random::Range(-2.0f, 2.0f));
  Ref<Transform> self = &target, source = &from, destination = &to;
  // Kept so that the flight goes on toward the last known points if either
  // end disappears on the way.
  auto lastSource = std::make_shared<Vector3>(from.position());
  auto lastDestination = std::make_shared<Vector3>(GetWorldPoint(to));
  auto fly = Tweens::Value(0, 1, duration * 0.6f, [=](float t) {
    if (!self) return;
    if (source) *lastSource = source->position();
    if (destination) *lastDestination = GetWorldPoint(*destination);
    Vector3 start = *lastSource + offset;
    // Squaring t makes the flight speed up: at t = 0.5 it has covered a quarter of the way.
    Vector3 p = start + (*lastDestination - start) * (t * t);
    // A parabola that is 0 at both ends and 1 at t = 0.5, lifting the middle of the path by one
    // unit without moving its ends.
    float hump = 1 - (2 * t - 1) * (2 * t - 1);
    self->SetPosition(Vector3(p.x, p.y + hump, p.z));
  });
  fly->SetEase(Ease::Linear).SetTarget(&target);
  auto rise = TransformTweens::Move(target, offset, duration * 0.3f);
  rise->SetRelative().SetEase(Ease::OutQuad);

  auto s = Tweens::NewSequence();
  s->Insert(0, TransformTweens::Scale(target, 1, duration * 0.5f));
  s->Insert(duration * 0.5f, TransformTweens::Scale(target, 0, duration * 0.5f));
  s->Insert(0, TransformTweens::Rotate(target, Vector3(360, 360, 360), duration, engine::RotateMode::WorldAxisAdd));
  s->Insert(0, rise);
  s->Insert(duration * 0.3f, fly);
  s->SetTarget(nullptr);
  return s;
}

namespace {
// Finding the main camera walks the scene; hundreds of pieces flying to a
// counter ask for it every frame, so the answer is kept for the frame.
engine::Camera* MainCameraThisFrame() {
  static Ref<engine::Camera> camera;
  static long long frame = -1;
  static const engine::World* world = nullptr;
  const engine::World* current = &engine::World::Current();
  long long now = engine::Time::frameCount();
  // The frame number alone is not enough: the world can change or the camera can be destroyed
  // within a frame. While there is no main camera, every call searches again.
  if (frame != now || world != current || !camera) {
    camera = engine::Camera::main();
    frame = now;
    world = current;
  }
  return camera.get();
}
}  // namespace

Vector3 ResourceAnimationExtensions::GetWorldPoint(const Transform& t) {
  auto* rect = dynamic_cast<const engine::RectTransform*>(&t);
  engine::Canvas* canvas = rect ? rect->GetComponentInParent<engine::Canvas>(true) : nullptr;
  // The root canvas is the one asked about overlay mode, so an element inside a nested canvas is
  // judged by the outermost one.
  if (canvas) canvas = canvas->rootCanvas();
  engine::Camera* camera = canvas && canvas->isOverlay() ? MainCameraThisFrame() : nullptr;
  // Anything outside an overlay canvas already has a usable world position; it is also the
  // fallback when there is no camera to convert with.
  if (!canvas || !canvas->isOverlay() || !camera) return t.position();
  // Overlay elements' world coordinates are screen pixels.
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // Opposite corners average to the middle of the rectangle, wherever its pivot is: (100, 200) and
  // (300, 260) give (200, 230).
  Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  // The third component is the distance from the camera at which the screen point is placed in the
  // world.
  return camera->ScreenToWorldPoint(Vector3(centre.x, centre.y, kScreenDepth));
}
