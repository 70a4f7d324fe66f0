#pragma once
// Clip files under assets/clips: the poses of a model over time, written by
// hand, shared by the controllers that play them. A clip file is named by its
// path under clips/ without ".json" ("figure/Walk"), loaded once per run and
// checked by `game check`.
//
// File format:
//   {"length": 0.8, "loop": true,
//    "curves": [{"path": "Hips/LegL", "property": "rotation",
//                "keys": [[0, [35, 0, 0]], [0.4, [-35, 0, 0]], [0.8, [35, 0, 0]]]},
//               {"path": "Hips", "property": "position", "interpolation": "Linear",
//                "keys": [[0, [0, 0.9, 0]], [0.2, [0, 0.95, 0]]]}],
//    "events": [{"time": 0.4, "function": "FootStep"}]}
// - "path": a part below the animator's object, child names joined by "/"
//   ("" is the animator's own object).
// - "property": "position" (local, in the parent's units), "rotation" (local
//   Euler degrees, each axis keyed on its own), "scale" (local).
// - "keys": [time in seconds, [x, y, z]], times rising, from 0 to the length.
//   A looping clip wraps: write the last key equal to the first, or leave it
//   out and the curve runs back to the first key.
// - "interpolation": "Smooth" (default: through every key without corners,
//   easing into the ends of a clip that does not loop) or "Linear".
// Parts of the model that a controller's clips animate but the playing clip
// does not return to the pose they had before any animation.
//
// A controller's clip entry takes the same "curves" inline, or names a clip
// file with "file": "figure/Walk" (see AnimatorControllerLibrary).
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/data/LoadError.h"

namespace engine {

class AnimationClipLibrary {
 public:
  // None (with the problems in `errors`) when the file is missing or wrong.
  static AnimationClipRef Load(const std::string& name, LoadErrors* errors = nullptr);
  static std::string PathOf(const std::string& name);
  static void Clear();

  // Reads a "curves" list into `clip` (whose length is known), reporting
  // problems under `where` / `field`.
  static void ReadCurves(const nlohmann::json& j, AnimationClip& clip, const std::string& file,
                         const std::string& where, const std::string& field, LoadErrors& errors);
};

}  // namespace engine
