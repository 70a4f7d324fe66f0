/*
 * Keeps process-wide state behind static functions: folders and screen size share one mutex, while
 * the independent switches are atomics. Folder paths are worked out when first asked for and then
 * kept. The data folder is also created and tried with a small probe file, and the outcome is
 * stored as text for later callers. Code that logs does so without holding the mutex.
 */
#include "engine/platform/Application.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;
constexpr const char* kGameFolder = "runner-game";

struct AppState {
  std::mutex mutex;
  std::optional<std::string> dataPath;
  bool dataPathReady = false;
  std::string dataPathProblem;
  std::optional<std::string> assetsPath;
  int width = kDefaultWidth;
  int height = kDefaultHeight;
};

AppState& State() {
  // Allocated once and not deleted, so the state still exists for code that runs while static
  // objects are being destroyed at exit.
  static AppState* state = new AppState;
  return *state;
}

std::atomic<bool> g_quit{false};
std::atomic<bool> g_keepAwake{false};
std::atomic<bool> g_playing{false};
std::atomic<int> g_targetFrameRate{-1};

// An empty HOME counts as unset. The user database comes next, and the current folder is the last
// resort.
std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return ".";
}

std::string DefaultDataPath() {
  // Relative values are invalid for this variable and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return (std::filesystem::path(xdg) / kGameFolder).string();
  return (std::filesystem::path(HomeFolder()) / ".local" / "share" / kGameFolder).string();
}

std::string DefaultAssetsPath() {
  if (const char* env = std::getenv("GAME_ASSETS"); env && *env) return env;
#ifdef GAME_SOURCE_DIR
  return GAME_SOURCE_DIR "/assets";
#else
  return "./assets";
#endif
}

// Returns the error text, empty on success.
std::string CreateFolder(const std::string& path) {
  // The error_code overload reports a failure as a value, which lets callers carry on with the
  // path and a reason.
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) return ec.message();
  if (!std::filesystem::is_directory(path, ec)) return "a file that is not a folder is in the way";
  // A folder that exists may still refuse files (read-only, someone else's):
  // better said once now than at every save.
  const std::string probe = (std::filesystem::path(path) / (".write-test-" + std::to_string(getpid()))).string();
  // O_EXCL makes the open fail if the name already exists, so no existing file is touched and the
  // unlink below removes only the file made here. The process id in the name keeps two running
  // programs apart.
  const int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
  if (fd < 0) return std::string("no file can be written there: ") + std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return {};
}

// The one line a player sees about it; the path is used anyway, so data never
// silently lands somewhere the player did not ask for.
std::string ReportDataFolder(const std::string& path, const std::string& problem) {
  const std::string text = "progress will not be saved: the data folder '" + path + "' cannot be used (" + problem + ")";
  Log::Error(text);
  return text;
}

}  // namespace

std::string Application::persistentDataPath() {
  AppState& s = State();
  std::string path, problem;
  {
    std::lock_guard lock(s.mutex);
    if (!s.dataPath) s.dataPath = DefaultDataPath();
    path = *s.dataPath;
    if (s.dataPathReady) return path;
    s.dataPathReady = true;  // tried once; the error below is not repeated every call
    // Done under the lock, so a second thread asking at the same time waits until the attempt is
    // over and does not get the path early.
    problem = CreateFolder(path);
  }
  // The mutex is not recursive, so it is released before logging and taken again just to store the
  // text.
  if (!problem.empty()) {
    const std::string text = ReportDataFolder(path, problem);
    std::lock_guard lock(s.mutex);
    s.dataPathProblem = text;
  }
  return path;
}

std::string Application::dataFolderProblem() {
  // Called for its side effect: it makes the first attempt if none was made. It takes the same
  // mutex, so it has to run before the lock below.
  persistentDataPath();
  AppState& s = State();
  std::lock_guard lock(s.mutex);
  return s.dataPathProblem;
}

bool Application::SetPersistentDataPath(const std::string& path) {
  AppState& s = State();
  // An empty path never reaches the file system. The folder work and the logging finish before the
  // lock is taken, and the three fields then change together.
  const std::string problem = path.empty() ? "the path is empty" : CreateFolder(path);
  const std::string text = problem.empty() ? std::string() : ReportDataFolder(path, problem);
  std::lock_guard lock(s.mutex);
  s.dataPath = path;
  // Set even after a failure, so persistentDataPath returns this path without trying or logging
  // again.
  s.dataPathReady = true;
  s.dataPathProblem = text;
  return problem.empty();
}

void Application::ResetPersistentDataPath() {
  AppState& s = State();
  std::lock_guard lock(s.mutex);
  s.dataPath.reset();
  // Clearing the flag along with the path makes the next request create and probe the folder
  // afresh.
  s.dataPathReady = false;
  s.dataPathProblem.clear();
}

std::string Application::assetsPath() {
  AppState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.assetsPath) s.assetsPath = DefaultAssetsPath();
  return *s.assetsPath;
}

void Application::SetAssetsPath(const std::string& path) {
  AppState& s = State();
  std::lock_guard lock(s.mutex);
  s.assetsPath = path;
}

void Application::Quit() { g_quit = true; }
bool Application::quitRequested() { return g_quit; }
void Application::ResetQuit() { g_quit = false; }

void Application::SetKeepScreenAwake(bool on) { g_keepAwake = on; }
bool Application::keepScreenAwake() { return g_keepAwake; }

int Application::screenWidth() {
  std::lock_guard lock(State().mutex);
  return State().width;
}

int Application::screenHeight() {
  std::lock_guard lock(State().mutex);
  return State().height;
}

void Application::SetScreenSize(int width, int height) {
  if (width < 1 || height < 1) {
    // screenWidth and screenHeight each take the mutex, so this message has to be built before the
    // lock below. A size such as 0x720 is refused whole; the valid height is not kept.
    Log::Warning("Screen size " + std::to_string(width) + "x" + std::to_string(height) +
                 " refused; keeping " + std::to_string(screenWidth()) + "x" + std::to_string(screenHeight()));
    return;
  }
  std::lock_guard lock(State().mutex);
  State().width = width;
  State().height = height;
}

bool Application::isPlaying() { return g_playing; }
void Application::SetPlaying(bool playing) { g_playing = playing; }

std::string Application::loadedDeviceName() { return {}; }

int Application::targetFrameRate() { return g_targetFrameRate; }
// Both 0 and -5 end up as -1, so readers have a single value to test for the default.
void Application::SetTargetFrameRate(int fps) { g_targetFrameRate = fps < 1 ? -1 : fps; }

void Application::ResetState() {
  g_quit = false;
  g_keepAwake = false;
  g_playing = false;
  g_targetFrameRate = -1;
  // Only the screen size needs the mutex; the atomics above are reset one at a time.
  std::lock_guard lock(State().mutex);
  State().width = kDefaultWidth;
  State().height = kDefaultHeight;
}

}  // namespace engine
