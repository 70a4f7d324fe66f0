/*
 * Turns clip files into shared AnimationClip objects. Load passes a name to one static cache,
 * which is built with ReadFile as its reader; ReadFile takes the plain fields first, then hands
 * the curves to ReadCurves and the events to the ControllerReader. Problems are collected in
 * LoadErrors instead of stopping at the first, and a file that added any yields no clip.
 * ReadCurves can also be called alone on a clip whose length is already set.
 */
#include "engine/anim/AnimationClipLibrary.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/anim/ContentFileCache.h"
#include "engine/anim/ControllerReader.h"
#include "engine/data/Codec.h"

namespace fs = std::filesystem;

namespace engine {

using json = nlohmann::json;

namespace {

// Writes `v` only once all three numbers have passed, so a failed read leaves it as it was.
bool ReadVector(const json& j, Vector3& v) {
  if (!j.is_array() || j.size() != 3) return false;
  for (const auto& x : j)
    if (!x.is_number()) return false;
  v = Vector3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
  return true;
}

AnimationClipRef ReadFile(const std::string& rel, LoadErrors& errors) {
  // The list may already hold problems from elsewhere, so only growth counts against this file: 3
  // before and 5 after means no clip.
  const std::size_t before = errors.size();
  json j;
  if (!ControllerReader::ReadFile(rel, j, "clip", errors)) return nullptr;
  ControllerReader r(rel, errors);
  if (!r.Object(j, "", "")) return nullptr;
  r.Keys(j, {"length", "loop", "curves", "events"}, "", "");
  auto clip = std::make_shared<AnimationClip>();
  clip->name = fs::path(rel).stem().string();
  // Read before the curves, because ReadCurves checks key times against it.
  r.Number(j, "length", clip->length, "", "");
  if (!(clip->length > 0)) r.Error("", "length", "a clip's length must be above 0");
  r.Bool(j, "loop", clip->loop, "", "");
  if (j.contains("curves")) AnimationClipLibrary::ReadCurves(j["curves"], *clip, rel, "", "curves", errors);
  if (j.contains("events")) r.Events(j["events"], *clip, "", "events");
  clip->Normalize();
  if (errors.size() != before) return nullptr;
  return clip;
}

// A function-local static is built on the first call, so it is ready whichever source file's
// static initialisers run first.
ContentFileCache<AnimationClip>& Files() {
  static ContentFileCache<AnimationClip> files("clips", "clip", &ReadFile);
  return files;
}

// Made before the first frame so that `game check` reads the clip files.
const bool registered = (Files(), true);

}  // namespace

std::string AnimationClipLibrary::PathOf(const std::string& name) { return Files().PathOf(name); }

AnimationClipRef AnimationClipLibrary::Load(const std::string& name, LoadErrors* errors) {
  return Files().Load(name, errors);
}

void AnimationClipLibrary::Clear() { Files().Clear(); }

// Keeps reading after a problem and may still append a faulty curve, so the caller must compare
// the error count and discard the clip if it grew.
void AnimationClipLibrary::ReadCurves(const json& j, AnimationClip& clip, const std::string& file,
                                      const std::string& where, const std::string& field, LoadErrors& errors) {
  ControllerReader r(file, errors);
  if (!j.is_array()) {
    r.Error(where, field, "expected a list, found " + JsonKindName(j));
    return;
  }
  for (std::size_t i = 0; i < j.size(); ++i) {
    const std::string f = field + "[" + std::to_string(i) + "]";
    const json& cj = j[i];
    if (!r.Object(cj, where, f)) continue;
    r.Keys(cj, {"path", "property", "interpolation", "keys"}, where, f);
    TransformCurve curve;
    if (cj.contains("path") && !cj["path"].is_string()) r.Error(where, f + ".path", "expected a string, found " + JsonKindName(cj["path"]));
    else if (cj.contains("path")) curve.path = cj["path"].get<std::string>();
    else r.Error(where, f + ".path", "missing");
    std::string property;
    if (r.String(cj, "property", property, where, f + ".", true)) {
      if (property == "position") curve.property = TransformProperty::Position;
      else if (property == "rotation") curve.property = TransformProperty::Rotation;
      else if (property == "scale") curve.property = TransformProperty::Scale;
      else r.Error(where, f + ".property", "unknown property \"" + property + "\" (position, rotation, scale)");
    }
    std::string interpolation = "Smooth";
    if (r.String(cj, "interpolation", interpolation, where, f + ".", false)) {
      if (interpolation == "Linear") curve.linear = true;
      else if (interpolation != "Smooth") r.Error(where, f + ".interpolation", "unknown interpolation \"" + interpolation + "\" (Smooth, Linear)");
    }
    if (!cj.contains("keys") || !cj["keys"].is_array() || cj["keys"].empty()) {
      r.Error(where, f + ".keys", "expected a list of [time, [x, y, z]] with at least one key");
      continue;
    }
    const json& ks = cj["keys"];
    for (std::size_t k = 0; k < ks.size(); ++k) {
      const std::string kf = f + ".keys[" + std::to_string(k) + "]";
      const json& kj = ks[k];
      TransformCurve::Key key;
      if (!kj.is_array() || kj.size() != 2 || !kj[0].is_number() || !ReadVector(kj[1], key.value)) {
        r.Error(where, kf, "expected [time, [x, y, z]]");
        continue;
      }
      key.time = kj[0].get<float>();
      // Each time is compared with the last key kept, even one just reported. In a 0.8 s clip,
      // times 0, 0.4, 0.4 fail on the third key, and 0.9 fails as outside.
      if (key.time < 0 || key.time > clip.length) r.Error(where, kf, "time outside the clip (0 to its length " + std::to_string(clip.length) + ")");
      else if (!curve.keys.empty() && key.time <= curve.keys.back().time) r.Error(where, kf, "key times must rise");
      curve.keys.push_back(key);
    }
    // Done before the append so that the curve does not meet itself. The same path may recur with
    // another property, such as Hips position and Hips rotation.
    for (const auto& other : clip.curves)
      if (other.path == curve.path && other.property == curve.property)
        r.Error(where, f, "\"" + curve.path + "\" " + property + " is animated twice in this clip");
    clip.curves.push_back(std::move(curve));
  }
}

}  // namespace engine
