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
// Saving replaces the file atomically (AtomicFile: a temporary file in the
// same folder, flushed to disk, renamed over it, the folder flushed), so a
// crash or a failed save leaves the previous file whole; the temporaries of
// writes cut short are removed when the store opens its file. The automatic writes run on
// the store's own writer thread: a change costs the caller a map update,
// never a wait on the disk, and changes made while a write is under way are
// gathered into the next one. A file that cannot be parsed is moved aside as
// "<file>.unreadable" and the store starts empty; entries of unknown shape
// are skipped with a warning naming the key, after a copy of the file is
// kept under that same name. Nothing the player saved is ever overwritten
// without a copy.
//
// Safe to call from any thread.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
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
  // Changes whenever the store is switched (UseFile, UseMemory).
  std::uint64_t generation() const;
  // SetString for work that began before a switch and must not land in the
  // next store: false, and nothing stored, when the generation moved on or
  // the text was refused.
  bool SetStringIn(std::uint64_t generation, std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  std::optional<PreferenceKind> KindOf(std::string_view key) const;
  std::vector<std::string> Keys() const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the file now, on the calling thread, if anything changed since
  // the last write (quit, switching stores). Returns false, with an error
  // naming the file, when the write fails; the changes stay in memory (and
  // unsaved) for the next try.
  bool Save();
  // Every change of a file store is written soon after, by the writer
  // thread (on by default), so a crash loses at most the changes of the
  // last moments.
  void SetAutoSave(bool on);
  // Blocks until the writer thread has nothing left to write.
  void WaitForWrites();
  // Files written since the store was opened (each one a whole, flushed replace).
  std::uint64_t writeCount() const;
  bool autoSave() const;
  bool dirty() const;
  // Empty for a memory store.
  const std::string& path() const { return path_; }

 private:
  using Value = std::variant<int, float, std::string>;

  void Reset(std::string path);
  void Load();
  // Writes what changed; holds writeMutex_, so the text of a later change
  // never lands before the text of an earlier one.
  bool WriteChanges();
  void Changed();
  void Put(std::string_view key, Value value);
  void RunWriter();
  void StopWriter();

  // Lock order: writeMutex_, then mutex_.
  std::mutex writeMutex_;
  mutable std::recursive_mutex mutex_;
  std::string path_;
  std::map<std::string, Value, std::less<>> values_;
  bool autoSave_ = false;
  // Changes made and changes on disk; dirty while they differ.
  std::uint64_t changes_ = 0;
  std::uint64_t written_ = 0;
  std::uint64_t writeCount_ = 0;
  std::uint64_t generation_ = 0;

  std::condition_variable_any wake_;
  std::condition_variable_any idle_;
  std::thread writer_;
  bool writeWanted_ = false;
  bool writing_ = false;
  bool stopWriter_ = false;
};

}  // namespace engine
