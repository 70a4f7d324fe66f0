/*
 * Poses a model from one clip at a time: curves fill per-part target arrays, then a second pass
 * writes those targets to the transforms, mixed with a stored pose while a fade runs. Apply begins
 * with Bind, which looks up a clip's parts once and remembers them by the clip's serial. Parts are
 * only ever appended to parts_, so the indices kept in bindings stay valid. BeginFade must come
 * before the new clip's first Apply, because it takes its starting pose from the transforms as
 * they stand.
 */
#include "engine/anim/AnimatorPose.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// An empty path means the root itself. The clip's name serves only the warning, which is logged
// once per path even when several clips use it.
int AnimatorPose::PartFor(Transform& root, const std::string& path, const std::string& clipName) {
  for (std::size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i].path == path) return static_cast<int>(i);
  Transform* t = path.empty() ? &root : root.Find(path);
  if (!t) {
    if (warned_.insert(path).second)
      Log::Warning("Animator on '" + root.sceneObject().name() + "': clip '" + clipName + "' moves '" + path +
                   "', which the model does not have");
    return -1;
  }
  // Its pose now is its rest pose: no clip has moved it yet.
  Part p;
  p.path = path;
  p.transform = Ref<Transform>(t);
  p.restPosition = t->localPosition();
  p.restRotation = t->localRotation();
  p.restScale = t->localScale();
  // A part first met during a fade blends in from where it stands.
  p.fromPosition = p.restPosition;
  p.fromRotation = p.restRotation;
  p.fromScale = p.restScale;
  p.hasFrom = true;
  parts_.push_back(std::move(p));
  return static_cast<int>(parts_.size()) - 1;
}

// A missing part is remembered as -1 too, so a child added to the model later is not picked up by
// a clip already bound. The returned reference survives further binds, since unordered_map does
// not move its elements.
const AnimatorPose::Binding& AnimatorPose::Bind(Transform& root, const AnimationClip& clip) {
  auto it = bindings_.find(clip.serial());
  if (it != bindings_.end()) return it->second;
  Binding b;
  b.parts.reserve(clip.curves.size());
  b.slopes.resize(clip.curves.size());
  for (std::size_t c = 0; c < clip.curves.size(); ++c) {
    const TransformCurve& curve = clip.curves[c];
    const int i = PartFor(root, curve.path, clip.name);
    b.parts.push_back(i);
    if (i < 0) continue;
    curve.Slopes(clip.length, clip.loop, b.slopes[c]);
    const std::uint8_t property = curve.property == TransformProperty::Position   ? kPosition
                                  : curve.property == TransformProperty::Rotation ? kRotation
                                                                                  : kScale;
    parts_[static_cast<std::size_t>(i)].animated |= property;
    // PartFor may just have added a part, so the list grows here. A position and a rotation curve
    // on one part give 1 | 2 = 3.
    if (b.sets.size() < parts_.size()) b.sets.resize(parts_.size(), 0);
    b.sets[static_cast<std::size_t>(i)] |= property;
  }
  return bindings_.emplace(clip.serial(), std::move(b)).first->second;
}

void AnimatorPose::BeginFade(float duration) {
  fadeDuration_ = duration;
  fadeElapsed_ = 0;
  for (auto& p : parts_) {
    Transform* t = p.transform.get();
    p.hasFrom = t != nullptr;
    if (!t) continue;
    p.fromPosition = t->localPosition();
    p.fromRotation = t->localRotation();
    p.fromScale = t->localScale();
  }
}

void AnimatorPose::Apply(Transform& root, const AnimationClip& clip, float time, float deltaTime) {
  const Binding& binding = Bind(root, clip);
  if (parts_.empty()) return;
  const std::size_t n = parts_.size();
  position_.resize(n);
  rotation_.resize(n);
  scale_.resize(n);
  const float lapTime = TransformCurve::LapTime(time, clip.length, clip.loop);
  for (std::size_t c = 0; c < clip.curves.size(); ++c) {
    const int i = binding.parts[c];
    if (i < 0) continue;
    const TransformCurve& curve = clip.curves[c];
    const std::vector<Vector3>& slopes = binding.slopes[c];
    const Vector3 v = curve.EvaluateInLap(lapTime, clip.length, clip.loop, slopes.empty() ? nullptr : slopes.data());
    switch (curve.property) {
      case TransformProperty::Position: position_[static_cast<std::size_t>(i)] = v; break;
      case TransformProperty::Rotation: rotation_[static_cast<std::size_t>(i)] = Quaternion::Euler(v); break;
      case TransformProperty::Scale: scale_[static_cast<std::size_t>(i)] = v; break;
    }
  }
  float w = 1;
  // The fade advances before the weight is taken: with a duration of 0.2 and steps of 0.05, the
  // first call gives 0.25, the second 0.5. fading() is false for a duration of 0, which keeps the
  // division below from dividing by zero.
  if (fading()) {
    fadeElapsed_ += deltaTime;
    w = std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
  }
  for (std::size_t i = 0; i < n; ++i) {
    Part& p = parts_[i];
    Transform* t = p.transform.get();
    if (!t) continue;
    const bool blend = w < 1 && p.hasFrom;
    // A part added after this clip was bound lies past the end of sets; 0 then sends its animated
    // properties to rest.
    const std::uint8_t sets = i < binding.sets.size() ? binding.sets[i] : 0;
    // Only what changed is written, so parts at rest do not mark their
    // subtree moved every frame.
    if (p.animated & kPosition) {
      const Vector3& target = sets & kPosition ? position_[i] : p.restPosition;
      const Vector3 v = blend ? Vector3::Lerp(p.fromPosition, target, w) : target;
      if (v != t->localPosition()) t->SetLocalPosition(v);
    }
    if (p.animated & kRotation) {
      // If an earlier clip turned an arm and this one does not, animated has kRotation but sets
      // lacks it, so the arm returns to restRotation.
      const Quaternion& target = sets & kRotation ? rotation_[i] : p.restRotation;
      const Quaternion q = blend ? Quaternion::Slerp(p.fromRotation, target, w) : target;
      if (q != t->localRotation()) t->SetLocalRotation(q);
    }
    if (p.animated & kScale) {
      const Vector3& target = sets & kScale ? scale_[i] : p.restScale;
      const Vector3 v = blend ? Vector3::Lerp(p.fromScale, target, w) : target;
      if (v != t->localScale()) t->SetLocalScale(v);
    }
  }
}

}  // namespace engine
