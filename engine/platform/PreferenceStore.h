#pragma once
// The platform's persistent key-value store for small settings (volume,
// best score, haptics on/off). Each key holds one kind of value, and reads
// of another kind follow this table:
//
//   stored \ read   GetInt       GetFloat         GetString
//   int             the value    value as float   default
//   float           default      the value        default
//   string          default      default          the value
//
// A float is never truncated into an int and numbers are never formatted
// into strings: a read of the wrong kind is a bug the default makes visible.
// Setting a key with another kind replaces its kind.
//
// File stores keep one JSON object, keys sorted:
//   { "bestScore":   {"type": "int",    "value": 1200},
//     "musicVolume": {"type": "float",  "value": 0.8},
//     "playerName":  {"type": "string", "value": "Ada"} }
// Saving replaces the file atomically (a temporary file in the same folder,
// flushed to disk, renamed over it), so a crash or a failed save leaves the
// previous file whole. A file that cannot be parsed is moved aside as
// "<file>.unreadable" and the store starts empty; entries of unknown shape
// are skipped with a warning naming the key, after a copy of the file is
// kept under that same name. Nothing the player saved is ever overwritten
// without a copy.
//
// Safe to call from any thread.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class PreferenceKind { Int, Float, String };

class PreferenceStore {
 public:
  // An empty store in memory: Save() does nothing.
  PreferenceStore();
  // A store kept in this file, loaded now (a missing file is an empty store).
  // Auto-save starts on.
  explicit PreferenceStore(std::string path);
  // Writes unsaved changes of a file store.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The process-wide store. Always the same object, so references stay
  // valid across UseFile/UseMemory. Starts as an empty memory store; the
  // engine switches it to a file at start and calls Save() at quit.
  static PreferenceStore& Current();
  // Saves the current store's unsaved changes, then makes it the store of
  // this file, loaded now.
  static PreferenceStore& UseFile(const std::string& path);
  // Saves the current store's unsaved changes, then makes it a fresh empty
  // memory store (tests).
  static PreferenceStore& UseMemory();

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, const std::string& defaultValue = "") const;
  void SetInt(std::string_view key, int value);
  // NaN and infinities cannot be stored: an error naming the key is logged
  // and the old value stays.
  void SetFloat(std::string_view key, float value);
  // Text must be valid UTF-8; otherwise an error naming the key is logged
  // and the old value stays.
  void SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  std::optional<PreferenceKind> KindOf(std::string_view key) const;
  std::vector<std::string> Keys() const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file if anything changed since the last save. Returns false,
  // with an error naming the file, when the write fails; the changes stay
  // in memory (and unsaved) for the next try.
  bool Save();
  // Every change of a file store writes at once (on by default): the game
  // has few keys, and a write per change means a crash loses nothing.
  void SetAutoSave(bool on);
  bool autoSave() const;
  bool dirty() const;
  // Empty for a memory store.
  const std::string& path() const { return path_; }

 private:
  using Value = std::variant<int, float, std::string>;

  void Reset(std::string path);
  void Load();
  bool SaveLocked();
  void Put(std::string_view key, Value value);

  mutable std::recursive_mutex mutex_;
  std::string path_;
  std::map<std::string, Value, std::less<>> values_;
  bool autoSave_ = false;
  bool dirty_ = false;
};

}  // namespace engine
