/*
 * Reads JSON files and checks their values field by field, adding each problem to the caller's
 * error list and carrying on. The typed readers leave the output untouched when a key is absent or
 * its value is refused, so whatever the caller put there beforehand acts as the default. Success
 * is therefore judged by the error list, not by the values read.
 */
#include "engine/anim/ControllerReader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/anim/AnimationClip.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Codec.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/JsonReader.h"

namespace engine {

bool ControllerReader::ReadFile(const std::string& rel, json& out, const char* what, LoadErrors& errors) {
  const std::filesystem::path full = std::filesystem::path(AssetDatabase::Get().root()) / rel;
  // Binary mode hands the parser the file's bytes without line-end translation.
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    errors.push_back({rel, "", "", std::string("no ") + what + " file"});
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return SceneLoader::ReadJsonText(text.str(), rel, out, errors);
}

std::string ControllerReader::KindName(const json& j) { return JsonKindName(j); }

// Checks in double before Number casts to the field's type, because casting an out-of-range double
// to an int is undefined. For an int, 3.0 passes, 3.5 is not whole and 4e9 is out of range. The
// limits passed in count only for whole numbers; the others go through FitsFloat.
bool ControllerReader::NumberIn(const json& v, bool whole, double lowest, double highest, double& out,
                                const std::string& where, const std::string& field) {
  if (!v.is_number()) {
    Error(where, field, "expected a number, found " + KindName(v));
    return false;
  }
  const double d = v.get<double>();
  if (whole && d != std::trunc(d)) {
    Error(where, field, "expected a whole number, found " + JsonReader::Describe(v));
    return false;
  }
  if (whole ? !(d >= lowest && d <= highest) : !JsonReader::FitsFloat(d)) {
    Error(where, field, JsonReader::Describe(v) + (whole ? " is out of range for a whole number here" : " is beyond the range of a float (about 3.4e38)"));
    return false;
  }
  out = d;
  return true;
}

void ControllerReader::Error(const std::string& where, const std::string& field, const std::string& message) {
  errors_.push_back({file_, where, field, message});
}

void ControllerReader::Keys(const json& j, std::initializer_list<const char*> allowed, const std::string& where,
                            const std::string& field) {
  // Callers check with Object first, since key() throws when the iterator belongs to a list. This
  // method adds the dot itself, so it takes "events[2]", while Bool, String and Number take
  // "events[2]." with the dot included.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || it.key() == a;
    if (!ok) Error(where, field.empty() ? it.key() : field + "." + it.key(), "unknown field");
  }
}

bool ControllerReader::Object(const json& j, const std::string& where, const std::string& field) {
  if (j.is_object()) return true;
  Error(where, field, "expected an object, found " + KindName(j));
  return false;
}

void ControllerReader::Bool(const json& j, const char* key, bool& out, const std::string& where, const std::string& field) {
  if (!j.contains(key)) return;
  if (!j[key].is_boolean()) Error(where, field + key, "expected true or false, found " + KindName(j[key]));
  else out = j[key].get<bool>();
}

bool ControllerReader::String(const json& j, const char* key, std::string& out, const std::string& where,
                              const std::string& field, bool required) {
  // False without an error means an optional key was absent; true means `out` was set.
  if (!j.contains(key)) {
    if (required) Error(where, field + key, "missing");
    return false;
  }
  if (!j[key].is_string()) {
    Error(where, field + key, "expected a string, found " + KindName(j[key]));
    return false;
  }
  out = j[key].get<std::string>();
  return true;
}

// The clip's length must be set before this call, because event times are checked against it. An
// entry that is not an object is skipped, but one with a bad field is still appended, with its
// error recorded.
void ControllerReader::Events(const json& es, AnimationClip& clip, const std::string& where, const std::string& f) {
  if (!es.is_array()) {
    Error(where, f, "expected a list, found " + KindName(es));
    return;
  }
  for (std::size_t k = 0; k < es.size(); ++k) {
    const std::string ef = f + "[" + std::to_string(k) + "]";
    const json& ej = es[k];
    if (!Object(ej, where, ef)) continue;
    Keys(ej, {"time", "function", "parameter"}, where, ef);
    AnimationEvent e;
    Number(ej, "time", e.time, where, ef + ".");
    String(ej, "function", e.functionName, where, ef + ".", true);
    if (e.time < 0 || e.time > clip.length) Error(where, ef + ".time", "outside the clip (0 to its length)");
    if (ej.contains("parameter")) {
      const json& a = ej["parameter"];
      // The order matters: is_number also holds for integers, so the integer test comes first.
      // Thus 2 is stored as an int and 2.5 as a float.
      if (a.is_boolean()) e.parameter = a.get<bool>();
      else if (a.is_number_integer()) e.parameter = a.get<int>();
      else if (a.is_number()) e.parameter = a.get<float>();
      else if (a.is_string()) e.parameter = a.get<std::string>();
      else Error(where, ef + ".parameter", "expected a number, string or true/false");
    }
    clip.events.push_back(e);
  }
}

}  // namespace engine
