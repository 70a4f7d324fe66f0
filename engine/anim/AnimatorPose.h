#pragma once
// The pose side of an animator: writes the playing clip's curves onto the
// model's parts every frame, blending from the pose the model had when a
// transition began over the transition's duration. Each animated part keeps
// the pose it had before any animation (its rest pose); a property that the
// playing clip leaves alone goes back to it, so no limb stays where the last
// clip left it. Parts are found by path once, when a clip first plays.
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace engine {

class AnimationClip;
class Transform;

class AnimatorPose {
 public:
  // Poses the parts under `root` as `clip` has them at `time` (seconds into
  // the state), `deltaTime` further into a running cross-fade.
  void Apply(Transform& root, const AnimationClip& clip, float time, float deltaTime);
  // From now on, blend from the present pose over `duration` seconds.
  void BeginFade(float duration);
  // Finds the parts a clip moves (once per clip) and records their rest poses.
  void Prepare(Transform& root, const AnimationClip& clip) { Bind(root, clip); }
  bool fading() const { return fadeDuration_ > 0 && fadeElapsed_ < fadeDuration_; }
  std::size_t partCount() const { return parts_.size(); }

 private:
  enum : std::uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };
  struct Part {
    std::string path;
    Ref<Transform> transform;
    std::uint8_t animated = 0;  // properties any clip played so far moves
    Vector3 restPosition, restScale{1, 1, 1};
    Quaternion restRotation = Quaternion::identity();
    // The pose when the running fade began.
    Vector3 fromPosition, fromScale{1, 1, 1};
    Quaternion fromRotation = Quaternion::identity();
    bool hasFrom = false;
  };
  // Per clip: the part each curve moves (-1: no such part), and the key
  // slopes of its smooth curves, which do not change with time.
  struct Binding {
    std::vector<int> parts;
    std::vector<std::vector<Vector3>> slopes;
    // Per part (as many as there were when the clip was bound): the
    // properties its curves set; the others go back to the rest pose.
    std::vector<std::uint8_t> sets;
  };
  const Binding& Bind(Transform& root, const AnimationClip& clip);
  int PartFor(Transform& root, const std::string& path, const std::string& clipName);

  std::vector<Part> parts_;
  std::unordered_map<std::uint64_t, Binding> bindings_;
  std::set<std::string> warned_;
  float fadeDuration_ = 0, fadeElapsed_ = 0;
  // Targets of this frame, reused.
  std::vector<Vector3> position_, scale_;
  std::vector<Quaternion> rotation_;
};

}  // namespace engine
