#include "app/Program.h"

#include "app/ArcadeBot.h"
#include "app/BalanceReport.h"
#include "app/InputRecorder.h"
#include "app/InputReplayer.h"
#include "app/ProgramSetup.h"
#include "app/RunState.h"
#include "app/RunnerBot.h"
#include "game/core/GameLevelsController.h"
#include "game/runner/GatePriceCheck.h"
#include "game/runner/NavMeshBakeFiles.h"
#include "game/runner/RoadTemplateWriter.h"
#include "game/save/SaveManager.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <system_error>

#include "engine/data/ContentCheck.h"
#include "engine/input/Input.h"
#include "engine/input/WindowInputSource.h"
#include "engine/math/NumberText.h"
#include "engine/math/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/World.h"

namespace {

// How long quitting waits for saves still being written: far above a slow
// disk's flush, short enough that a hung one does not keep the game open.
constexpr double kQuitSaveWaitSeconds = 5;

int RunCheck() {
  engine::World world;
  int files = 0;
  engine::LoadErrors errors = engine::ContentCheck::CheckAll(&files);
  GatePriceCheck::CheckAll(errors);
  RunnerBuilder::NavMeshBakeFiles::CheckAll(errors);
  for (auto& e : errors) std::cout << e.ToString() << "\n";
  if (!errors.empty()) {
    std::cout << errors.size() << " error" << (errors.size() == 1 ? "" : "s") << " in content files\n";
    return 2;
  }
  std::cout << "checked " << files << " content files: no errors\n";
  return 0;
}

// One line per level baked; 2 when any could not be written.
int PrintBakes(const std::vector<RunnerBuilder::NavMeshBakeFiles::Written>& written, const char* command) {
  int failed = 0;
  for (const auto& w : written) {
    if (w.problem.empty()) {
      std::cout << command << ": level " << w.level << ": baked navigation written to " << w.file << "\n";
    } else {
      std::cout << command << ": level " << w.level << ": no baked navigation written: " << w.problem << "\n";
      ++failed;
    }
  }
  if (written.empty()) {
    std::cout << command << ": no levels found in scene 0\n";
    return 2;
  }
  return failed ? 2 : 0;
}

// Builds one level template from road data; nothing is written unless the
// whole road is sound.
int RunBuildRoad(const Options& o) {
  engine::World world;
  engine::LoadErrors errors;
  if (!RunnerBuilder::RoadTemplateWriter::BuildToFile(o.buildRoad, o.buildRoadOut, errors)) {
    for (auto& e : errors) std::cout << e.ToString() << "\n";
    std::cout << "build-road: " << o.buildRoadOut << " not written (" << errors.size() << " error"
              << (errors.size() == 1 ? "" : "s") << ")\n";
    return 2;
  }
  std::cout << "build-road: wrote " << o.buildRoadOut << " from " << o.buildRoad << "\n";
  const std::vector<int> levels = RunnerBuilder::NavMeshBakeFiles::LevelsUsing(o.buildRoadOut);
  if (levels.empty()) {
    std::cout << "build-road: " << o.buildRoadOut
              << " is in no level of the level list, so no navigation is baked for it ('game bake-nav --level N' "
                 "bakes it once it is)\n";
    return 0;
  }
  return PrintBakes(RunnerBuilder::NavMeshBakeFiles::Write(levels), "build-road");
}

// Bakes the levels' navigation into their shipped files: all levels, or the one --level names.
int RunBakeNav(const Options& o) {
  std::vector<int> levels;
  if (o.level >= 1) levels.push_back(o.level);
  return PrintBakes(RunnerBuilder::NavMeshBakeFiles::Write(levels), "bake-nav");
}

void PrintSummary(long long ran, engine::World& world) {
  std::cout << "frames " << ran << ", simulated seconds " << engine::FormatFloat(static_cast<float>(world.time().time))
            << ", objects " << world.objectCount() << "\n";
  const std::string problem = engine::Application::dataFolderProblem();
  if (!problem.empty()) std::cout << problem << "\n";
}

// A screenshot that cannot be written is refused before the run, not after it.
std::string ScreenshotFolderProblem(const std::string& file) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(file).parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return "the folder \"" + folder.string() + "\" does not exist";
  if (::access(folder.c_str(), W_OK) != 0) return "the folder \"" + folder.string() + "\" cannot be written";
  if (fs::is_directory(file, ec)) return "\"" + file + "\" is a folder";
  return {};
}

// What drives each frame besides the world itself: the bot or a replay
// before it, a recording after it.
struct FrameDriver {
  bool bot = false;
  // The arcade bot rather than the runner's.
  bool arcade = false;
  std::string botName;
  BotStrategy strategy = BotStrategy::Best;
  const InputRecording* replay = nullptr;
  std::string recordFile;
  std::uint32_t seed = 0;
  std::unique_ptr<InputReplayer> replayer;
  std::unique_ptr<InputRecorder> recorder;

  // Once the first scene is loaded (the recorder takes its level from it).
  void Attach(engine::World& world) {
    if (bot && arcade) AttachArcadeBot(world);
    if (bot && !arcade) AttachRunnerBot(world, strategy, seed);
    if (replay) replayer = std::make_unique<InputReplayer>(*replay);
    if (!recordFile.empty()) {
      GameLevelsController* levels = GameLevelsController::Instance();
      recorder = std::make_unique<InputRecorder>(recordFile, seed, levels ? levels->CurrentGameLevelIndex() + 1 : 1);
    }
  }
  void Before(engine::World& world, long long frame) {
    if (recorder) recorder->BeforeFrame(frame);
    if (bot && arcade) StepArcadeBot(world);
    if (bot && !arcade) StepRunnerBot(world);
    if (replayer) replayer->BeforeFrame(world, frame);
  }
  void After(long long frame) {
    if (recorder) recorder->AfterFrame(frame);
  }
  // Writes the recording and says where the run stands; false if it could not be written.
  // The bot has nothing more to do (its first run ended, or the arcade bot reached its goal).
  bool BotDone() const { return bot && (arcade ? ArcadeBotDone() : RunnerBotResults() > 0); }
  bool Finish(engine::World& world, long long ran) {
    if (bot && arcade) {
      std::cout << "bot arcade: " << ArcadeBotSummary() << "\n";
      return true;
    }
    if (bot) {
      const int runs = RunnerBotResults();
      std::cout << "bot " << botName << ": " << runs << (runs == 1 ? " run" : " runs") << " ended";
      if (runs > 0) std::cout << "; " << (runs == 1 ? "it" : "the last") << " was " << RunnerBotLastResult();
      std::cout << "\n";
    }
    if (bot || replayer || recorder) std::cout << DescribeRunState(world) << "\n";
    if (!recorder) return true;
    std::string error;
    if (!recorder->Finish(ran, error)) {
      std::cerr << "game: the run was not recorded: " << error << "\n";
      return false;
    }
    std::cout << "recorded " << ran << " frames to " << recorder->file() << "\n";
    return true;
  }
};

int RunHeadless(Options o, engine::World& world, FrameDriver& driver) {
  const float frameTime = 1.0f / 60.0f;
  const bool bot = !o.bot.empty();
  // A bot without a frame count plays until its first run ends or its goal is
  // reached (two simulated minutes at most, four in the arcade); otherwise ten seconds.
  const long long botFrames = driver.arcade ? 14400 : kRunnerBotFrames;
  long long frames = o.frames >= 0 ? o.frames : driver.replay ? driver.replay->frames : (bot ? botFrames : 600);
  driver.Attach(world);
  engine::MainThread::Mark();
  engine::Application::SetPlaying(true);
  long long ran = 0;
  for (; ran < frames && !engine::Application::quitRequested(); ++ran) {
    if (bot && o.frames < 0 && driver.BotDone()) break;
    driver.Before(world, ran);
    world.Step(frameTime);
    driver.After(ran);
  }
  engine::Application::SetPlaying(false);
  PrintSummary(ran, world);
  return driver.Finish(world, ran) ? 0 : 1;
}

// Plays in the window until it is closed (or Escape), or for --frames frames
// with a fixed frame time so that screenshots come out the same every run.
int RunWindowed(const Options& o, engine::World& world, engine::Window& window,
                const std::shared_ptr<engine::WindowInputSource>& input, FrameDriver& driver) {
  const bool bot = driver.bot;
  const bool pictures = !o.screenshot.empty();
  // Without --frames: a replay plays its frames, pictures of chosen frames
  // run up to the last of them (with a bot too, so the moments after its run
  // ends, the celebration and the result screen, can be pictured), a bot its
  // first run; one picture takes 60 frames.
  long long frames = o.frames >= 0             ? o.frames
                     : driver.replay           ? driver.replay->frames
                     : !o.screenshotAt.empty() ? o.screenshotAt.back()
                     : bot && pictures         ? (driver.arcade ? 14400 : kRunnerBotFrames)
                     : pictures                ? 60
                                               : -1;
  // A recorded or replayed run steps by the fixed frame time too, or it could not be played back.
  const bool fixedStep = frames >= 0 || !o.record.empty();
  world.System<engine::RenderSystem>().Attach(window);
  // A bot or a replay in the window plays for the pictures (the window's own input is then not read).
  driver.Attach(world);
  engine::MainThread::Mark();
  engine::Application::SetPlaying(true);
  auto last = std::chrono::steady_clock::now();
  long long ran = 0;
  std::vector<unsigned char> picture;  // the last frame's, for a single --screenshot
  int written = 0;
  std::string failure;
  while ((frames < 0 || ran < frames) && !engine::Application::quitRequested()) {
    if (!window.PumpEvents(*input)) break;
    auto now = std::chrono::steady_clock::now();
    float dt = fixedStep ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
    last = now;
    driver.Before(world, ran);
    world.Step(dt);
    driver.After(ran);
    ++ran;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) engine::Application::Quit();
    // The bot's first run ending is the last frame when no frame count was given.
    const bool lastFrame = ran == frames || (bot && o.frames < 0 && o.screenshotAt.empty() && driver.BotDone());
    if (pictures && o.screenshotAt.empty() && lastFrame) picture = window.ReadPixels();
    if (std::binary_search(o.screenshotAt.begin(), o.screenshotAt.end(), ran)) {
      const std::string file = ScreenshotFileForFrame(o.screenshot, ran);
      std::string error;
      if (engine::PngWriter::Write(file, window.drawableWidth(), window.drawableHeight(), window.ReadPixels(), error)) {
        std::cout << "screenshot " << file << " (" << window.drawableWidth() << "x" << window.drawableHeight() << ")\n";
        ++written;
      } else if (failure.empty()) {
        failure = error;
      }
    }
    window.SwapBuffers();
    if (lastFrame) break;
  }
  engine::Application::SetPlaying(false);
  if (fixedStep) PrintSummary(ran, world);
  if (!driver.Finish(world, ran)) return 1;
  if (!o.screenshotAt.empty()) {
    if (!failure.empty()) {
      std::cerr << "game: a screenshot was not written: " << failure << "\n";
      return 1;
    }
    if (written < static_cast<int>(o.screenshotAt.size())) {
      std::cerr << "game: " << o.screenshotAt.size() - written << " of the frames asked for were not reached (the run "
                << "ended after frame " << ran << ")\n";
      return 1;
    }
  } else if (pictures) {
    std::string error;
    if (picture.empty() || !engine::PngWriter::Write(o.screenshot, window.drawableWidth(), window.drawableHeight(),
                                                      picture, error)) {
      std::cerr << "game: no screenshot written: " << (picture.empty() ? "the window closed before the last frame" : error)
                << "\n";
      return 1;
    }
    std::cout << "screenshot " << o.screenshot << " (" << window.drawableWidth() << "x" << window.drawableHeight()
              << ")\n";
  }
  return 0;
}

}  // namespace

int RunProgram(const Options& options) {
  Options o = options;
  engine::Log::SetDebugEcho(o.verbose);
  PrepareProgram(o.assetsDir);
  if (o.check) return RunCheck();
  if (!o.buildRoad.empty()) return RunBuildRoad(o);
  if (o.bakeNav) return RunBakeNav(o);
  if (o.balance) return RunBalance(o);
  BotStrategy strategy = BotStrategy::Best;
  const bool arcadeBot = o.bot == "arcade";
  if (!o.bot.empty() && !arcadeBot) {
    // "runner" plays its best; "runner:worst" and the like choose the strategy.
    const std::size_t colon = o.bot.find(':');
    if (o.bot.substr(0, colon) != "runner" ||
        (colon != std::string::npos && !ParseBotStrategy(o.bot.substr(colon + 1), strategy))) {
      std::cerr << "game: unknown bot \"" << o.bot
                << "\" (the bot is \"arcade\", \"runner\", or \"runner:STRATEGY\" with best, worst, random or idle)\n";
      return 64;
    }
  }
  if (!o.screenshot.empty()) {
    if (std::string problem = ScreenshotFolderProblem(o.screenshot); !problem.empty()) {
      std::cerr << "game: cannot write the screenshot \"" << o.screenshot << "\": " << problem << "\n";
      return 64;
    }
  }

  // A replay starts as its recording did: the same seed and the same level.
  InputRecording replay;
  FrameDriver driver;
  if (!o.replay.empty()) {
    std::string error;
    if (!InputRecording::Read(o.replay, replay, error)) {
      std::cerr << "game: cannot replay \"" << o.replay << "\": " << error << "\n";
      return 64;
    }
    o.seed = replay.seed;
    o.level = replay.level;
    // Pointer positions are pixels: the screen must be the recorded one (a
    // window opens at that size, and a headless run takes it as its screen).
    o.width = replay.width;
    o.height = replay.height;
    engine::Application::SetScreenSize(replay.width, replay.height);
    driver.replay = &replay;
  }
  if (!o.record.empty() && o.seed < 0) o.seed = std::random_device{}();
  if (o.seed >= 0) engine::Random::Seed(static_cast<std::uint32_t>(o.seed));
  driver.seed = static_cast<std::uint32_t>(o.seed < 0 ? 0 : o.seed);
  driver.recordFile = o.record;

  if (!o.dataDir.empty()) engine::Application::SetPersistentDataPath(o.dataDir);
  engine::PreferenceStore& store =
      engine::PreferenceStore::UseFile(engine::Application::persistentDataPath() + "/preferences.json");
  // The folder's problem was reported once; a write per change would only repeat it.
  const bool canSave = engine::Application::dataFolderProblem().empty();
  if (!canSave) store.SetAutoSave(false);
  // Level numbers count from 1. The chosen level is played for this run only:
  // the player's stored progress stays as it was.
  if (o.level >= 1) GameLevelsController::PlayLevelThisRun(o.level - 1);

  // A window when one is wanted and a display is there; the screen size it
  // reports is known before the first scene lays out its interface.
  std::unique_ptr<engine::Window> window;
  std::shared_ptr<engine::WindowInputSource> input;
  const bool wantWindow = !o.headless && (o.bot.empty() || !o.screenshot.empty()) && (o.frames < 0 || !o.screenshot.empty());
  if (wantWindow) {
    std::string error;
    window = engine::Window::Open("Runner", o.width, o.height, error);
    if (!window && !o.screenshot.empty()) {
      std::cerr << "game: cannot take a screenshot: " << error << "\n";
      return 1;
    }
    if (!window) {
      // Without a display the game is watched through the bot's summary.
      if (o.replay.empty()) {
        std::cerr << "game: " << error << "; running headless with the runner bot\n";
        o.bot = "runner";
      } else {
        std::cerr << "game: " << error << "; replaying headless\n";
      }
    }
  }
  if (window) {
    input = std::make_shared<engine::WindowInputSource>();
    engine::Input::SetSource(input);
    window->PumpEvents(*input);
  }

  int code = 0;
  {
    engine::World world;
    engine::LoadErrors errors;
    bool loaded = o.scene.empty() ? engine::SceneManager::LoadSceneNow(0, &errors)
                                  : engine::SceneManager::LoadSceneFileNow(o.scene, -1, &errors);
    if (!loaded) {
      std::cerr << "game: the first scene could not be loaded (" << errors.size()
                << (errors.size() == 1 ? " error" : " errors") << " above)\n";
      return 2;
    }
    driver.bot = !o.bot.empty();
    driver.arcade = o.bot == "arcade";
    driver.strategy = strategy;
    driver.botName = o.bot;
    code = window ? RunWindowed(o, world, *window, input, driver) : RunHeadless(o, world, driver);
    // The world ends here: its save managers store what changed since their
    // last save, on workers of their own.
  }
  // Those workers, and one still writing when the game was quit, finish
  // before the preferences are written for the last time and the process
  // ends; a disk that hangs gets a bounded wait.
  EntitySaveSystem::SaveManager::FinishPendingSaves(kQuitSaveWaitSeconds);
  if (canSave) store.Save();
  return code;
}
