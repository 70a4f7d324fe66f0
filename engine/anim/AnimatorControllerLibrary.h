#pragma once
// Loads controller files from assets/controllers, one instance per file per
// run, and checks them for `game check`. A controller is named by its file:
// "Weapon", "controllers/Weapon" or "controllers/Weapon.json".
//
// File format:
//   {"parameters": [{"name": "Fire Rate", "type": "Float", "default": 1}, ...],   Float Int Bool Trigger
//    "clips": [{"name": "Shoot", "length": 0.5, "loop": true,
//               "events": [{"time": 0.1, "function": "OnShootEvent", "parameter": 2}]},
//              {"name": "Walk", "file": "figure/Walk", "length": 0.8},
//              {"name": "Wave", "length": 1, "loop": true,
//               "curves": [{"path": "Hips/Torso/ArmR", "property": "rotation", "keys": [[0, [0, 0, 150]], [0.5, [0, 0, 120]]]}]}],
//    "defaultState": "Idle",
//    "states": [{"name": "Shoot", "clip": "Shoot", "speed": 1, "speedParameter": "Fire Rate",
//                "behaviours": ["AttackAnimationBehaviour"],
//                "transitions": [{"to": "Idle", "conditions": [{"parameter": "Shooting", "mode": "IfNot"}],
//                                 "hasExitTime": false, "exitTime": 1, "duration": 0.1}]}],
//    "anyStateTransitions": [{"to": "Dead", "conditions": [{"parameter": "Dead", "mode": "If"}]}]}
// Condition modes: If, IfNot (bools, triggers), Greater, Less (numbers), Equals, NotEqual (ints).
// A clip's "curves" pose the model's parts (format in AnimationClipLibrary);
// "file" takes a clip file's curves, length, loop flag and events instead,
// stretched to the entry's "length" when it gives one (the entry's events add
// to the file's). A transition's "duration" is its cross-fade in seconds
// (default 0.1). Clips without curves move nothing.
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/data/LoadError.h"

namespace engine {

class AnimatorController;

class AnimatorControllerLibrary {
 public:
  // None (with the problems in `errors`) when the file is missing or wrong.
  static std::shared_ptr<AnimatorController> Load(const std::string& name, LoadErrors* errors = nullptr);
  // A clip of a controller: "Fighter#Attack2".
  static AnimationClipRef LoadClip(const std::string& controllerAndClip, LoadErrors* errors = nullptr);
  // The file a name means, relative to the assets folder.
  static std::string PathOf(const std::string& name);
  // Forgets what was loaded (tests; a new run).
  static void Clear();
};

}  // namespace engine
