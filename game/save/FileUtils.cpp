/*
 * Reads, writes, deletes and probes files by name, each name first resolved against the
 * application's persistent data folder. Both save overloads reduce their content to a pointer and
 * a size and meet in one helper, which either swaps the new bytes in for the old file or picks an
 * unused numbered name. Failed opens, reads and writes surface as std::runtime_error with the path
 * and a reason, while existence checks and deletions answer with a plain bool.
 */
#include "game/save/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"

namespace EntitySaveSystem {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
  throw std::runtime_error(what + " '" + path + "': " + std::strerror(err));
}

// Writes all bytes and pushes them to the disk; closes the file on every path.
void WriteAll(const std::string& path, const std::uint8_t* bytes, std::size_t size, int flags) {
  const int fd = ::open(path.c_str(), flags | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create", path, errno);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes + done, size - done);
    // A write interrupted by a signal before moving any byte is tried again from the same offset.
    // A short write is no error either: with 100 bytes to go and 60 taken, the next round starts
    // at byte 60.
    if (n < 0) {
      if (errno == EINTR) continue;
      // Taken before close, which may overwrite errno and so hide the real reason.
      const int err = errno;
      ::close(fd);
      Fail("cannot write", path, err);
    }
    done += static_cast<std::size_t>(n);
  }
  // write may only have reached the system's cache; fsync waits for the disk and can report an
  // error that no write call showed.
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    Fail("cannot flush", path, err);
  }
  if (::close(fd) != 0) Fail("cannot close", path, errno);
}

// stem0000.ext: all parts but the last "."-separated one form the stem.
std::string NumberedName(const std::string& fileName, int n) {
  // "a.b.png" with 3 gives "a.b0003.png". Without a dot the whole name counts as the extension, so
  // "save" gives "0003.save".
  const auto dot = fileName.rfind('.');
  const std::string stem = dot == std::string::npos ? "" : fileName.substr(0, dot);
  const std::string ext = dot == std::string::npos ? fileName : fileName.substr(dot + 1);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d", n);
  return stem + digits + "." + ext;
}

}  // namespace

std::string FileUtils::GetLocalFilePath(const std::string& fileName) {
  // An absolute fileName replaces the data folder instead of being appended to it.
  return (fs::path(engine::Application::persistentDataPath()) / fileName).string();
}

bool FileUtils::FileExists(const std::string& fileName) {
  // With an error code the query doesn't throw; a path that can't be examined counts as missing,
  // as does a directory.
  std::error_code ec;
  return fs::is_regular_file(GetLocalFilePath(fileName), ec);
}

bool FileUtils::DeleteFile(const std::string& fileName) {
  if (!FileExists(fileName)) return false;
  std::error_code ec;
  return fs::remove(GetLocalFilePath(fileName), ec);
}

namespace {

std::string_view AsText(const std::uint8_t* bytes, std::size_t size) {
  return {reinterpret_cast<const char*>(bytes), size};
}

void Save(const std::string& fileName, const std::uint8_t* bytes, std::size_t size, bool progressiveFilename) {
  if (progressiveFilename) {
    std::string name = fileName;
    // Each candidate is built from fileName, not from the previous candidate, so the numbers don't
    // pile up: shot.png, shot0000.png, shot0001.png.
    for (int n = 0; FileUtils::FileExists(name); ++n) name = NumberedName(fileName, n);
    // O_EXCL: never write over a name that appeared meanwhile.
    WriteAll(FileUtils::GetLocalFilePath(name), bytes, size, O_CREAT | O_EXCL);
    return;
  }
  // The old file stays until the new bytes are on disk; rename then swaps
  // them in one step, so a crash leaves either the old file or the new one.
  if (std::string why = engine::AtomicFile::Write(FileUtils::GetLocalFilePath(fileName), AsText(bytes, size)); !why.empty())
    throw std::runtime_error(why);
}

}  // namespace

void FileUtils::SaveToFile(const std::string& fileName, const std::string& content, bool progressiveFilename) {
  Save(fileName, reinterpret_cast<const std::uint8_t*>(content.data()), content.size(), progressiveFilename);
}

void FileUtils::SaveToFile(const std::string& fileName, const std::vector<std::uint8_t>& content, bool progressiveFilename) {
  Save(fileName, content.data(), content.size(), progressiveFilename);
}

int FileUtils::RemoveStaleTemporaries(const std::string& fileName) {
  return engine::AtomicFile::RemoveStale(GetLocalFilePath(fileName));
}

std::vector<std::uint8_t> FileUtils::OpenFile(const std::string& fileName) {
  const std::string path = GetLocalFilePath(fileName);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open '" + path + "': " + (FileExists(fileName) ? std::strerror(errno) : "no such file"));
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) Fail("cannot read", path, errno);
  return bytes;
}

std::string FileUtils::LoadFile(const std::string& filename) {
  // A missing file and an empty one both give an empty string; an existing file that can't be
  // opened still throws.
  if (!FileExists(filename)) return {};
  const std::vector<std::uint8_t> bytes = OpenFile(filename);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace EntitySaveSystem
