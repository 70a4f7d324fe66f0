/*
 * Puts the engine's shared services (input, preferences, data path, assets) into a known state for
 * one test, then drives its world frame by frame. The setup runs in the constructor body, after
 * the data folder and the world have been constructed. Longer waits and pointer input all go
 * through Step, so each advances the world in the same way.
 */
#include "tests/support/TestWorld.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "engine/data/AssetDatabase.h"
#include "engine/input/Input.h"
#include "engine/physics/ProjectSettings.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"

namespace fs = std::filesystem;

namespace testing_support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  fs::path p = fs::temp_directory_path() /
               ("game-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
  fs::create_directories(p);
  path_ = p.string();
}

TempDir::~TempDir() {
  // With an error code, remove_all reports a failure there instead of throwing out of the
  // destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& relative, const std::string& text) const {
  fs::path p = fs::path(path_) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
  return p.string();
}

TestWorld::TestWorld() {
  engine::Input::Reset();
  input = &engine::Input::UseScripted();
  engine::PreferenceStore::UseMemory();
  engine::Application::SetPersistentDataPath(dataDir.path());
  engine::AssetDatabase::Get().SetRoot(engine::Application::assetsPath());
  // Content names layers ("layer": "Collectible"); the program names them
  // from the project settings before anything loads, and so do tests.
  engine::ProjectSettings::LoadAndNameLayers();
}

TestWorld::~TestWorld() { engine::AssetDatabase::Get().Clear(); }

void TestWorld::Step(int frames, float frameTime) {
  for (int i = 0; i < frames; ++i) world.Step(frameTime);
}

void TestWorld::StepSeconds(float seconds, float frameTime) {
  // Adding 0.999 before the cut rounds a part frame up: 0.11 s at 1/60 s is 6.6 frames, 7.599
  // after adding, so 7 are stepped.
  int frames = static_cast<int>(seconds / frameTime + 0.999f);
  Step(frames, frameTime);
}

void TestWorld::PointerFrame(engine::Vector2 p, bool held) {
  if (held) {
    input->PressPointer(p);
  } else {
    input->SetPointer(p);
    input->ReleasePointer();
  }
  Step();
}

std::string TestWorld::StepUntilStored(const std::string& key, const std::string& previous) {
  // The 1 ms sleep gives the worker thread real time to finish the text, since frames alone could
  // run out first. An empty or unchanged text counts as not stored yet.
  for (int i = 0; i < 2000; ++i) {
    Step();
    std::string text = engine::PreferenceStore::Current().GetString(key);
    if (!text.empty() && text != previous) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return {};
}

}  // namespace testing_support
