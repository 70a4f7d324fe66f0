#pragma once
// Reads the animation content files (controllers and clips), collecting every
// problem with its file, state and field rather than stopping at the first.
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

#include "engine/data/LoadError.h"

namespace engine {

class AnimationClip;

class ControllerReader {
 public:
  using json = nlohmann::json;
  ControllerReader(const std::string& file, LoadErrors& errors) : file_(file), errors_(errors) {}

  // Reads a JSON file of the assets folder; false (with an error naming `what`) when missing or not JSON.
  static bool ReadFile(const std::string& rel, json& out, const char* what, LoadErrors& errors);

  void Error(const std::string& where, const std::string& field, const std::string& message);
  // Unknown keys are mistakes (a misspelt "exitTime" would silently do nothing).
  void Keys(const json& j, std::initializer_list<const char*> allowed, const std::string& where, const std::string& field);
  bool Object(const json& j, const std::string& where, const std::string& field);
  void Bool(const json& j, const char* key, bool& out, const std::string& where, const std::string& field);
  bool String(const json& j, const char* key, std::string& out, const std::string& where, const std::string& field,
              bool required);
  // A number the field's type holds: a whole number in range for an int, at
  // most the float range for a float (never wrapped, never infinity).
  template <class T>
  void Number(const json& j, const char* key, T& out, const std::string& where, const std::string& field) {
    if (!j.contains(key)) return;
    double v = 0;
    if (!NumberIn(j[key], std::is_integral_v<T>, static_cast<double>(std::numeric_limits<T>::lowest()),
                  static_cast<double>(std::numeric_limits<T>::max()), v, where, field + key))
      return;
    out = static_cast<T>(v);
  }
  // A clip's "events" list, appended to the clip (whose length is known).
  void Events(const json& j, AnimationClip& clip, const std::string& where, const std::string& field);

  const std::string& file() const { return file_; }
  LoadErrors& errors() { return errors_; }

 private:
  static std::string KindName(const json& j);
  bool NumberIn(const json& v, bool whole, double lowest, double highest, double& out, const std::string& where,
                const std::string& field);
  std::string file_;
  LoadErrors& errors_;
};

}  // namespace engine
