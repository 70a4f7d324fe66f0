#pragma once
// Files in the application's persistent data folder. Every name is relative
// to that folder. Failures throw std::runtime_error naming the path and the
// reason. Keeps no state.
#include <cstdint>
#include <string>
#include <vector>

namespace EntitySaveSystem {

class FileUtils {
 public:
  static std::string GetLocalFilePath(const std::string& fileName);
  static bool FileExists(const std::string& fileName);
  // True when there was a file and it is gone now.
  static bool DeleteFile(const std::string& fileName);
  // With progressiveFilename false the target is replaced only once the new
  // bytes are safely on disk (temporary file in the same folder, renamed
  // over it), so a failed or interrupted write leaves the old file whole.
  // With progressiveFilename true, an existing name is never touched: the
  // first free one of name, stem0000.ext, stem0001.ext, ... is written.
  static void SaveToFile(const std::string& fileName, const std::string& content, bool progressiveFilename);
  static void SaveToFile(const std::string& fileName, const std::vector<std::uint8_t>& content, bool progressiveFilename);
  // Removes what writes of this file cut short by a crash or a kill left
  // behind (engine::AtomicFile::RemoveStale); returns how many.
  static int RemoveStaleTemporaries(const std::string& fileName);
  // The whole file; a missing file throws.
  static std::vector<std::uint8_t> OpenFile(const std::string& fileName);
  // The empty string when the file does not exist.
  static std::string LoadFile(const std::string& filename);
};

}  // namespace EntitySaveSystem
