#pragma once
// The flat key/value record of one saved entity. Every component under the
// entity writes its own keys into it. Main thread only: the record has no
// lock, and a save in flight reads it from a worker thread.
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace EntitySaveSystem {

// A list or an object found under a key of the save text (written by a
// later version of the game, or by hand). It is kept as its compact JSON
// text and written back as it stands, so nothing the player had is lost;
// only reading it as a primitive fails.
struct NestedValue {
  std::string json;
  bool operator==(const NestedValue&) const = default;
};

// What a key holds. Values set in this session keep the kind they were set
// with (bool, int, float, string); values read back from the save text carry
// the reader's kinds (64-bit integer, double, bool, string, none, nested).
using SavedValue = std::variant<std::monostate, bool, int, float, std::string, std::int64_t, double, NestedValue>;

// "null", "bool", "int", "float", "string", "integer", "number", "list" or "object".
const char* KindName(const SavedValue& value);

// What GetValue throws for a value it cannot convert; the save manager
// names the entity around it.
class SavedValueError : public std::runtime_error {
 public:
  SavedValueError(std::string key, std::string held, std::string wanted, const std::string& why);
  std::string key;
  std::string held;
  std::string wanted;
};

class SavedEntityData {
 public:
  // Transparent order: a key given as a literal is looked up without first
  // becoming a std::string.
  std::map<std::string, SavedValue, std::less<>> data;

  bool HasKey(const std::string& key) const;

  // T is bool, int, float or a string. Replaces any earlier value of any kind.
  // Called for every key of every dirty entity at each save, so an existing
  // key and a string's buffer are reused rather than made again.
  // A value equal to the one held is not written again: the last save's
  // worker read the record from another core, and a write would cost the
  // main thread the round trip to take the memory back.
  template <class T>
  void SetValue(std::string_view key, const T& value) {
    SavedValue& slot = ValueAt(key);
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float>) {
      // Bit for bit, so that -0 replaces 0 (they are written differently).
      if (const T* held = std::get_if<T>(&slot); held && std::memcmp(held, &value, sizeof(T)) == 0) return;
      slot = value;
    } else {
      static_assert(std::is_convertible_v<const T&, std::string_view>, "SetValue takes bool, int, float or a string");
      const std::string_view text(value);
      if (auto* held = std::get_if<std::string>(&slot)) {
        if (*held != text) held->assign(text);
      } else {
        slot.template emplace<std::string>(text);
      }
    }
  }

  // The default when the key is missing (nothing is added); the value itself
  // when it has kind T; else the value converted to T. A value that cannot
  // be converted (none for bool/int/float, an int out of range, text that is
  // not a number, a list or an object) throws SavedValueError. The texts
  // "NaN", "Infinity" and "-Infinity" read as those floats.
  // T is bool, int, float or std::string.
  template <class T>
  T GetValue(const std::string& key, T _default) const;
  std::string GetValue(const std::string& key, const char* _default) const;

  // A structured value (list, record) kept as its JSON text. Types go through
  // nlohmann's to_json/from_json, so the calling source includes
  // <nlohmann/json.hpp>; an empty std::optional or null pointer is stored as "{}".
  template <class T, class Json = nlohmann::json>
  void SetSerializedValue(const std::string& key, const T& value) {
    SetValue(key, SerializedText<T, Json>(value));
  }
  // `_default` when the key holds no string or an empty one; the text "{}"
  // gives a default-constructed T; else the text read back as a T.
  template <class T, class Json = nlohmann::json>
  T GetSerializedValue(const std::string& key, T _default) const {
    const std::string* text = StringAt(key);
    if (!text || text->empty()) return _default;
    if (*text == "{}") return T{};
    return Json::parse(*text).template get<T>();
  }

  // The record's text, {"data":{...}}, appended to `out`. A float that is
  // not finite is written as the string "NaN", "Infinity" or "-Infinity".
  // Throws std::runtime_error for a string that is not UTF-8; `where` names
  // the record in that message.
  void AppendText(std::string& out, std::string_view where) const;
  // Reads {"data":{...}}; lists and objects under a key are kept as they
  // stand. Throws std::runtime_error naming `where` when the shape does not fit.
  static SavedEntityData FromJson(const nlohmann::json& json, std::string_view where);

 private:
  const std::string* StringAt(const std::string& key) const;
  // The key's value, added as none when the key is new.
  SavedValue& ValueAt(std::string_view key);

  template <class T>
  struct IsOptional : std::false_type {};
  template <class U>
  struct IsOptional<std::optional<U>> : std::true_type {};

  template <class T, class Json>
  static std::string SerializedText(const T& value) {
    if constexpr (IsOptional<T>::value || std::is_pointer_v<T>) {
      if (!value) return "{}";
      return Json(*value).dump();
    } else {
      return Json(value).dump();
    }
  }
};

}  // namespace EntitySaveSystem
