#pragma once
// Puts a file in place whole or not at all. The bytes go to a temporary file
// next to the target, named "<target>.tmp-<pid>-<n>", are flushed to disk,
// and the temporary is renamed over the target; then the folder is flushed
// so that the rename itself survives a power cut. A process killed at any
// moment leaves the old file or the new one beside, at worst, a temporary
// file of its own, which RemoveStale takes away at the next start.
//
// Safe on any thread; two writers of one target never share a temporary.
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // Empty on success, else what failed, naming the file; the old file is
  // then unchanged and no temporary is left.
  static std::string Write(const std::string& path, std::string_view bytes);

  // Removes the temporaries of `path` whose writing process is gone (a
  // crash or a kill mid-write), and the single "<target>.tmp" older
  // versions used. Temporaries of a process still running are left alone:
  // it may be writing them now. Returns how many were removed.
  static int RemoveStale(const std::string& path);

  // Called on the writing thread once the bytes are written and before they
  // are flushed: tests use it for a slow disk, or to hear that a write is
  // under way. Null (the default) calls nothing.
  using FlushObserver = void (*)(const std::string& temporary);
  static void SetFlushObserver(FlushObserver observer);
};

}  // namespace engine
