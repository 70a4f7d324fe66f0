#pragma once
// The running program as the platform sees it: where data and content live,
// the screen, the quit request and the frame loop's state.
// Safe to call from any thread.
#include <string>

namespace engine {

class Application {
 public:
  // The folder for saves and preferences: $XDG_DATA_HOME/runner-game, else
  // ~/.local/share/runner-game. Created on first use; if that fails, or no
  // file can be written there, an error naming the folder is logged once and
  // the path is returned anyway.
  static std::string persistentDataPath();
  // Empty while the data folder can be written; otherwise the line that was
  // logged about it ("progress will not be saved: ..."), for summaries.
  static std::string dataFolderProblem();
  // For --data-dir and tests. Creates the folder; returns false (and logs an
  // error naming it) when that fails. The path is used either way, so data
  // never silently lands somewhere the player did not ask for.
  static bool SetPersistentDataPath(const std::string& path);
  // Back to the default folder, worked out again from the environment on
  // next use.
  static void ResetPersistentDataPath();

  // The folder holding content files: $GAME_ASSETS if set, else the source
  // tree's assets folder, else "./assets".
  static std::string assetsPath();
  static void SetAssetsPath(const std::string& path);

  // Asks the frame loop to stop after the current frame.
  static void Quit();
  static bool quitRequested();
  static void ResetQuit();

  // The game's "never dim or sleep while playing" switch.
  static void SetKeepScreenAwake(bool on);
  static bool keepScreenAwake();

  // Pixels; portrait 1080x1920 until the window reports its size.
  static int screenWidth();
  static int screenHeight();
  // Sizes below 1 are refused with a warning (the old size stays).
  static void SetScreenSize(int width, int height);

  // True while the frame loop runs.
  static bool isPlaying();
  static void SetPlaying(bool playing);

  // The virtual-reality device in use: always empty, the game has none.
  static std::string loadedDeviceName();

  // Frames per second the loop aims for; -1 means the platform's default
  // (values below 1 are stored as -1).
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);

  // Back to the defaults above: no quit request, screen size, playing,
  // keep-awake and frame rate. Data and assets folders stay as set.
  static void ResetState();
};

}  // namespace engine
