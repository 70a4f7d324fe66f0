/*
 * Holds typed settings in a map and keeps a JSON file in step with it. Setters and deletions that
 * alter the map raise changes_, and written_ is the count last put on disk, so a difference means
 * unsaved work. With auto save on, a change wakes a background thread that calls WriteChanges, as
 * do Save and the destructor. WriteChanges copies the map under mutex_ and writes the copy under
 * writeMutex_ alone; code that needs both takes writeMutex_ first. Some methods call others that
 * lock mutex_ again on the same thread, so it has to be recursive.
 */
#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/StorageTime.h"
#include "engine/platform/Utf8.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The first free name among "<file>.unreadable", "<file>.unreadable.1", ...
// so an older unreadable copy is never overwritten either.
std::string AsideName(const std::string& path) {
  std::string name = path + ".unreadable";
  std::error_code ec;
  for (int n = 1; fs::exists(name, ec); ++n) name = path + ".unreadable." + std::to_string(n);
  return name;
}

// 1-based line and column of a byte offset.
std::pair<std::size_t, std::size_t> LineAndColumn(const std::string& text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

// The parser's message without its own id and position prefix, which the
// caller reports itself.
std::string ParseReason(const std::string& what) {
  const std::size_t column = what.find("column ");
  const std::size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

// The shortest decimal that reads back as the same float, so the file shows
// 0.8 and not 0.800000011920929.
json FloatToJson(float value) {
  char buf[32];
  // The float 0.8 is written as "0.8", which strtod reads as the double nearest to 0.8; converting
  // the float directly would carry its rounding error along. The shortest form of a float fits the
  // buffer with room for the final zero.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  *end = '\0';
  return json(std::strtod(buf, nullptr));
}

// Reads one entry; on failure returns the reason and leaves `out` alone.
std::string ReadEntry(const json& entry, std::variant<int, float, std::string>& out) {
  if (!entry.is_object()) return "expected an object with \"type\" and \"value\", found " + std::string(entry.type_name());
  auto type = entry.find("type");
  auto value = entry.find("value");
  if (type == entry.end() || !type->is_string()) return "missing \"type\" (\"int\", \"float\" or \"string\")";
  if (value == entry.end()) return "missing \"value\"";
  const std::string& kind = type->get_ref<const std::string&>();
  if (kind == "int") {
    // The JSON library stores parsed non-negative whole numbers as unsigned and negative ones as
    // signed, so each has its own range check: 3000000000 fails here against 2147483647, while -5
    // goes to the next branch. A number written with a fraction, even 7.0, matches neither and is
    // refused.
    if (value->is_number_unsigned()) {
      auto v = value->get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return "int value " + value->dump() + " is out of range";
      out = static_cast<int>(v);
      return {};
    }
    if (value->is_number_integer()) {
      auto v = value->get<std::int64_t>();
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return "int value " + value->dump() + " is out of range";
      out = static_cast<int>(v);
      return {};
    }
    return "int value expected, found " + value->dump();
  }
  if (kind == "float") {
    if (!value->is_number()) return "float value expected, found " + value->dump();
    const double v = value->get<double>();
    // 1e39 is a finite double but too large for a float, so the check is made after narrowing.
    // Whole numbers pass too: 2 is read as 2.0.
    if (!std::isfinite(static_cast<float>(v))) return "float value " + value->dump() + " is out of range";
    out = static_cast<float>(v);
    return {};
  }
  if (kind == "string") {
    if (!value->is_string()) return "string value expected, found " + value->dump();
    out = value->get<std::string>();
    return {};
  }
  return "unknown type \"" + kind + "\" (expected \"int\", \"float\" or \"string\")";
}

json ToJson(const std::map<std::string, std::variant<int, float, std::string>, std::less<>>& values) {
  json root = json::object();
  for (const auto& [key, value] : values) {
    json entry;
    if (auto* i = std::get_if<int>(&value)) {
      entry = {{"type", "int"}, {"value", *i}};
    } else if (auto* f = std::get_if<float>(&value)) {
      entry = {{"type", "float"}, {"value", FloatToJson(*f)}};
    } else {
      entry = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
    root[key] = std::move(entry);
  }
  return root;
}

// Writes `text` to `path` so that the old file is replaced whole or not at
// all. Returns the reason on failure, empty on success.
std::string WriteAtomically(const std::string& path, const std::string& text) {
  const fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path() && !fs::is_directory(target.parent_path(), ec)) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) return "cannot create the folder " + Quoted(target.parent_path().string()) + ": " + ec.message();
  }

  static std::atomic<unsigned> counter{0};
  const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot create the temporary file " + Quoted(temp) + ": " + std::strerror(errno);

  // Keeps errno before unlink can change it. It does not close the descriptor, because the last
  // two uses come when close has already been called.
  auto fail = [&](const std::string& what) {
    const int err = errno;
    ::unlink(temp.c_str());
    return what + ": " + std::strerror(err);
  };
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::string why = fail("cannot write the temporary file " + Quoted(temp));
      ::close(fd);
      return why;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const std::string why = fail("cannot flush the temporary file " + Quoted(temp));
    ::close(fd);
    return why;
  }
  if (::close(fd) != 0) return fail("cannot close the temporary file " + Quoted(temp));
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace the file");

  // Makes the rename itself survive a power cut; nothing to report if the
  // folder cannot be opened, the data is already in place.
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::string path) { Reset(std::move(path)); }

// The thread is joined first, and WriteChanges then saves what it left undone.
PreferenceStore::~PreferenceStore() {
  StopWriter();
  WriteChanges();
}

PreferenceStore& PreferenceStore::Current() {
  // Never destroyed: the engine saves at quit, and code running during
  // static destruction may still read settings.
  static PreferenceStore* store = new PreferenceStore;
  return *store;
}

// Switches the shared store in place, so references from Current() stay valid but show the new
// file's values.
PreferenceStore& PreferenceStore::UseFile(const std::string& path) {
  PreferenceStore& store = Current();
  store.Reset(path);
  return store;
}

PreferenceStore& PreferenceStore::UseMemory() {
  PreferenceStore& store = Current();
  store.Reset({});
  return store;
}

// Lets the writer finish, saves what is still owed to the old path, then starts afresh from the
// new one. Holding both mutexes keeps other threads from pairing the old values with the new path.
void PreferenceStore::Reset(std::string path) {
  StorageTime::Scope timed;
  WaitForWrites();
  std::lock_guard write(writeMutex_);
  std::lock_guard lock(mutex_);
  // The old file gets what it was still owed before the switch.
  if (changes_ != written_ && !path_.empty()) {
    const std::string why = WriteAtomically(path_, ToJson(values_).dump(2) + "\n");
    if (!why.empty()) Log::Error("Cannot save preferences to " + Quoted(path_) + ": " + why + "; the previous file is unchanged");
  }
  path_ = std::move(path);
  values_.clear();
  // With equal counters, a writer woken late finds nothing to do; the new generation makes
  // SetStringIn refuse callers that still mean the old contents.
  changes_ = written_ = 0;
  writeCount_ = 0;
  ++generation_;
  autoSave_ = !path_.empty();
  if (!path_.empty()) Load();
}

// Fills values_ from path_; Reset calls it with mutex_ held and the map empty. A file that does
// not parse to an object is moved aside, while a bad entry costs only itself.
void PreferenceStore::Load() {
  std::error_code ec;
  const fs::file_status status = fs::status(path_, ec);
  if (status.type() == fs::file_type::not_found) return;  // first run
  // Handled apart, or the folder itself would be moved aside like an unreadable file.
  if (status.type() == fs::file_type::directory) {
    Log::Error("Preferences file " + Quoted(path_) + " is a folder; starting with no preferences, and saves will fail");
    return;
  }

  std::ifstream in(path_, std::ios::binary);
  std::string text;
  std::string problem;
  if (!in) {
    problem = std::string("cannot be read: ") + std::strerror(errno);
  } else {
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = std::move(buffer).str();
  }

  json root;
  if (problem.empty()) {
    try {
      root = json::parse(text);
      if (!root.is_object()) problem = "expected a JSON object of entries, found " + std::string(root.type_name());
    } catch (const json::parse_error& e) {
      auto [line, column] = LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
      problem = "malformed at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                ParseReason(e.what());
    }
  }
  in.close();

  // Moved away so that the next save does not replace the only copy.
  if (!problem.empty()) {
    const std::string aside = AsideName(path_);
    fs::rename(path_, aside, ec);
    Log::Error("Preferences file " + Quoted(path_) + " " + problem + "; " +
               (ec ? "could not move it aside (" + ec.message() + ")" : "kept it as " + Quoted(aside)) +
               " and starting with no preferences");
    return;
  }

  std::vector<std::string> skipped;
  for (const auto& [key, entry] : root.items()) {
    Value value;
    if (std::string why = ReadEntry(entry, value); !why.empty()) {
      Log::Warning("Preferences file " + Quoted(path_) + ": entry " + Quoted(key) + " skipped: " + why);
      skipped.push_back(key);
      continue;
    }
    values_.emplace(key, std::move(value));
  }
  if (!skipped.empty()) {
    // The next save drops the skipped entries, so the file as found is kept.
    const std::string aside = AsideName(path_);
    fs::copy_file(path_, aside, ec);
    if (ec)
      Log::Error("Preferences file " + Quoted(path_) + ": could not keep a copy before dropping skipped entries (" +
                 ec.message() + ")");
    else
      Log::Warning("Preferences file " + Quoted(path_) + ": a copy with the skipped entries is kept as " + Quoted(aside));
  }
}

// A missing key and a value of another type both give the default; a float is not cut down to an
// int.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  StorageTime::Scope timed;
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  StorageTime::Scope timed;
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  // An int is converted, rounding where a float lacks the digits: 16777217 comes back as 16777216.
  if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, const std::string& defaultValue) const {
  StorageTime::Scope timed;
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) { Put(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
  StorageTime::Scope timed;
  // JSON has no NaN or infinity: the library would write null, which ReadEntry refuses at the next
  // load.
  if (!std::isfinite(value)) {
    Log::Error("Preference " + Quoted(key) + ": cannot store " + std::to_string(value) + "; kept the old value");
    return;
  }
  Put(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  StorageTime::Scope timed;
  // The library's dump throws on text that is not UTF-8, so one such value would make later saves
  // fail.
  if (!IsValidUtf8(value)) {
    Log::Error("Preference " + Quoted(key) + ": text is not valid UTF-8; kept the old value");
    return;
  }
  Put(key, std::string(value));
}

std::uint64_t PreferenceStore::generation() const {
  std::lock_guard lock(mutex_);
  return generation_;
}

bool PreferenceStore::SetStringIn(std::uint64_t generation, std::string_view key, std::string_view value) {
  StorageTime::Scope timed;
  if (!IsValidUtf8(value)) {
    Log::Error("Preference " + Quoted(key) + ": text is not valid UTF-8; kept the old value");
    return false;
  }
  std::lock_guard lock(mutex_);
  // Compared under the lock that Put then takes again, so no Reset can come between check and
  // store.
  if (generation != generation_) return false;
  Put(key, std::string(value));
  return true;
}

void PreferenceStore::Put(std::string_view key, Value value) {
  StorageTime::Scope timed;
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (it->second == value) {
    // An equal value is no change and causes no write. The type counts as well: int 1 and float 1
    // differ, so the stored type follows the last setter.
    return;
  } else {
    it->second = std::move(value);
  }
  Changed();
}

// Callers hold mutex_. Counts the change and, when auto save applies, asks the writer for a save.
void PreferenceStore::Changed() {
  ++changes_;
  if (!autoSave_ || path_.empty()) return;
  writeWanted_ = true;
  // Started at the first change that needs it. A new thread needs no wake-up: it finds
  // writeWanted_ set as soon as it gets mutex_.
  if (!writer_.joinable()) writer_ = std::thread([this] { RunWriter(); });
  else wake_.notify_one();
}

void PreferenceStore::RunWriter() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return writeWanted_ || stopWriter_; });
    if (stopWriter_) return;
    // Cleared before the write, so a change made during it asks for another pass; three such
    // changes still cost only one more. A failed write is not repeated here until the next
    // request.
    writeWanted_ = false;
    writing_ = true;
    lock.unlock();
    WriteChanges();
    lock.lock();
    writing_ = false;
    if (!writeWanted_) idle_.notify_all();
  }
}

// The flag is set under mutex_ so that the writer cannot miss it between its test and its wait.
// The join is made without the lock, which the writer needs in order to leave.
void PreferenceStore::StopWriter() {
  {
    std::lock_guard lock(mutex_);
    stopWriter_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
}

// Without a thread, or once it is told to stop, no signal on idle_ can be counted on, so both
// cases end the wait at once.
void PreferenceStore::WaitForWrites() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [&] { return stopWriter_ || !writer_.joinable() || (!writeWanted_ && !writing_); });
}

std::uint64_t PreferenceStore::writeCount() const {
  std::lock_guard lock(mutex_);
  return writeCount_;
}

bool PreferenceStore::HasKey(std::string_view key) const {
  StorageTime::Scope timed;
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

std::optional<PreferenceKind> PreferenceStore::KindOf(std::string_view key) const {
  StorageTime::Scope timed;
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  struct Kind {
    PreferenceKind operator()(int) const { return PreferenceKind::Int; }
    PreferenceKind operator()(float) const { return PreferenceKind::Float; }
    PreferenceKind operator()(const std::string&) const { return PreferenceKind::String; }
  };
  return std::visit(Kind{}, it->second);
}

std::vector<std::string> PreferenceStore::Keys() const {
  StorageTime::Scope timed;
  std::lock_guard lock(mutex_);
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  // The map is ordered, so the keys come out sorted.
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

void PreferenceStore::DeleteKey(std::string_view key) {
  StorageTime::Scope timed;
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  Changed();
}

void PreferenceStore::DeleteAll() {
  StorageTime::Scope timed;
  std::lock_guard lock(mutex_);
  if (values_.empty()) return;
  values_.clear();
  Changed();
}

// Writes on the calling thread whatever the auto save setting, and returns true also when nothing
// was unsaved.
bool PreferenceStore::Save() { return WriteChanges(); }

bool PreferenceStore::WriteChanges() {
  StorageTime::Scope timed;
  // Held until the end, so saves follow one another and an older copy cannot be renamed over a
  // newer one; it also keeps Reset from changing path_ and the counters meanwhile.
  std::lock_guard write(writeMutex_);
  std::string path;
  std::uint64_t upTo;
  std::map<std::string, Value, std::less<>> copy;
  {
    // Only the copy is made under the lock, so the game's reads and writes
    // never wait for the text to be made or for the disk.
    std::lock_guard lock(mutex_);
    if (path_.empty()) {
      // Without a file there is nothing to write, so the changes count as saved.
      written_ = changes_;
      return true;
    }
    if (written_ == changes_) return true;
    path = path_;
    upTo = changes_;
    copy = values_;
  }
  const std::string why = WriteAtomically(path, ToJson(copy).dump(2) + "\n");
  if (!why.empty()) {
    Log::Error("Cannot save preferences to " + Quoted(path) + ": " + why + "; the previous file is unchanged");
    // written_ stays behind, so dirty() remains true and a later save tries again.
    return false;
  }
  std::lock_guard lock(mutex_);
  // Not changes_, which may have grown: copied at 7 and now 9, it records 7 and the two later
  // changes stay unsaved.
  written_ = upTo;
  ++writeCount_;
  return true;
}

// Turning it off does not withdraw a write already asked for; turning it on asks for one if
// changes are unsaved.
void PreferenceStore::SetAutoSave(bool on) {
  std::lock_guard lock(mutex_);
  autoSave_ = on;
  if (on && changes_ != written_ && !path_.empty()) {
    --changes_;  // Changed() counts this as one more change
    Changed();
  }
}

bool PreferenceStore::autoSave() const {
  std::lock_guard lock(mutex_);
  return autoSave_;
}

bool PreferenceStore::dirty() const {
  std::lock_guard lock(mutex_);
  return changes_ != written_;
}

}  // namespace engine
