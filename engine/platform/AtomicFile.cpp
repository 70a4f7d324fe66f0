/*
 * Replaces files by way of a temporary: Write has WriteTemporary put the bytes on disk under a
 * name made from the pid and a counter, then Commit renames that file over the target. Each step
 * returns an empty string or a reason, and tries to delete the temporary it leaves unused.
 * RemoveStale reads the pid back out of such names to find the leavings of dead processes, so the
 * name built in WriteTemporary and the pattern in WriterOf must change together.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::atomic<AtomicFile::FlushObserver> g_flushObserver{nullptr};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string Because(const std::string& what, int err) { return what + ": " + std::strerror(err); }

// The pid in "<target>.tmp-<pid>-<n>", or 0 when the name is not one of ours.
pid_t WriterOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  name.remove_prefix(prefix.size());
  // For "a.tmp-4711-3" and the prefix "a.tmp-" the rest is "4711-3": the dash is at 4, the pid is
  // 4711, and "3" must be all digits. A dash at either end means a part is missing.
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) return 0;
  long pid = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + dash, pid);
  if (ec != std::errc() || end != name.data() + dash || pid <= 0) return 0;
  for (char c : name.substr(dash + 1))
    if (c < '0' || c > '9') return 0;
  return static_cast<pid_t>(pid);
}

// Signal 0 delivers nothing and only tests the pid. Any error but ESRCH, such as EPERM for another
// user's process, counts as running.
bool Running(pid_t pid) { return ::kill(pid, 0) == 0 || errno != ESRCH; }

// Puts the bytes on disk in a fresh temporary next to `path`.
std::string WriteTemporary(const std::string& path, std::string_view bytes, std::string& temporary) {
  const fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path() && !fs::is_directory(target.parent_path(), ec)) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) return "cannot create the folder " + Quoted(target.parent_path().string()) + ": " + ec.message();
  }

  static std::atomic<unsigned> counter{0};
  temporary = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Because("cannot create the temporary file " + Quoted(temporary), errno);

  auto fail = [&](const std::string& what) {
    // Saved first, since close and unlink may overwrite errno.
    const int err = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    return Because(what + " " + Quoted(temporary), err);
  };
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write the temporary file");
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  if (AtomicFile::FlushObserver observer = g_flushObserver.load()) observer(temporary);
  if (::fsync(fd) != 0) return fail("cannot flush the temporary file");
  // fail() is not used here, as it would close the descriptor a second time.
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temporary.c_str());
    return Because("cannot close the temporary file " + Quoted(temporary), err);
  }
  return {};
}

// Renames the temporary over `path` (removing it on failure), flushes the folder.
std::string Commit(const std::string& temporary, const std::string& path) {
  // rename replaces the name in one step but works only within one filesystem, hence a temporary
  // next to the target.
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temporary.c_str());
    return Because("cannot replace " + Quoted(path), err);
  }
  // Makes the rename itself survive a power cut; nothing to report if the
  // folder cannot be opened, the data is already in place.
  const fs::path target(path);
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return {};
}

}  // namespace

std::string AtomicFile::Write(const std::string& path, std::string_view bytes) {
  std::string temporary;
  if (std::string why = WriteTemporary(path, bytes, temporary); !why.empty()) return why;
  return Commit(temporary, path);
}

int AtomicFile::RemoveStale(const std::string& path) {
  const fs::path target(path);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  const std::string legacy = target.filename().string() + ".tmp";
  const std::string prefix = legacy + "-";
  int removed = 0;
  std::error_code ec;
  // A folder that cannot be read sets ec and ends the loop, while removeError keeps trouble with
  // one entry from stopping the others.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    bool stale = name == legacy;
    if (!stale) {
      const pid_t writer = WriterOf(name, prefix);
      // Other threads of this process may be writing now, so its own pid never counts as stale.
      stale = writer != 0 && writer != ::getpid() && !Running(writer);
    }
    std::error_code removeError;
    if (stale && it->is_regular_file(removeError) && fs::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

void AtomicFile::SetFlushObserver(FlushObserver observer) { g_flushObserver.store(observer); }

}  // namespace engine
