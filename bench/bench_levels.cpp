// Every shipped level played to its result by the best bot, headless, as the
// program plays it (`game --headless --bot runner:best --level N`): simulated
// seconds per wall-clock second for each level, against the 200 the balance
// report needs to stay well under a minute. A level the bot does not bring
// to a result within the program's frame budget makes its figure INVALID
// (and the program's exit code 1): the speed of a run that never ends says
// nothing.
//
// The levels are played in order, 1 to 10, in one process, so level 1 also
// pays the first load of the content, as a program started for one level does.
// A shared machine's wall clock wanders by a third from run to run, so the
// whole sequence is played in several fresh processes (`--runs N`, default 3)
// and each level's figure is its fastest run, with the median beside it.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/ProgramSetup.h"
#include "app/RunnerBot.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/scene/World.h"
#include "game/core/GameLevelsController.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kTarget = 200;
constexpr int kLevels = 10;

struct Figure {
  double simulated = 0, wall = 0;
  std::string result;  // empty: the run reached no result
  double speed() const { return wall > 0 ? simulated / wall : 0; }
};
std::map<int, Figure> g_figures;

// One run as the program's headless loop makes it: the first scene, the bot
// attached, frames of 1/60 s until the bot's first run ends or the budget is spent.
Figure PlayLevel(int level) {
  Figure figure;
  PreferenceStore::UseMemory();
  GameLevelsController::PlayLevelThisRun(level - 1);
  const auto start = std::chrono::steady_clock::now();
  {
    World world;
    if (SceneManager::LoadSceneNow(0)) {
      AttachRunnerBot(world, BotStrategy::Best);
      Application::SetPlaying(true);
      for (long long n = 0; n < kRunnerBotFrames && RunnerBotResults() == 0; ++n) {
        StepRunnerBot(world);
        world.Step(kFrame);
      }
      Application::SetPlaying(false);
      figure.simulated = world.time().time;
      if (RunnerBotResults() > 0) figure.result = RunnerBotLastResult();
    }
  }
  figure.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  GameLevelsController::PlayLevelThisRun(-1);
  return figure;
}

void BM_LevelPlayedByTheBestBot(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  Figure figure;
  for (auto _ : state) figure = PlayLevel(level);
  state.counters["simulated_s"] = figure.simulated;
  state.counters["simulated_s_per_wall_s"] = figure.speed();
  if (figure.result.empty()) state.SkipWithError("INVALID: the bot's run reached no result");
  g_figures[level] = figure;
}
BENCHMARK(BM_LevelPlayedByTheBestBot)->DenseRange(1, kLevels)->Unit(benchmark::kMillisecond)->Iterations(1);

// One fresh process plays the sequence and hands its figures back, one line
// per level: "level simulated wall result".
std::map<int, Figure> RunInChild(int argc, char** argv, bool printTable) {
  std::map<int, Figure> figures;
  int fds[2];
  if (pipe(fds) != 0) return figures;
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return figures;
  if (child == 0) {
    close(fds[0]);
    if (!printTable) std::freopen("/dev/null", "w", stdout);
    PrepareProgram("");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::string text;
    for (const auto& [level, f] : g_figures)
      text += std::to_string(level) + " " + std::to_string(f.simulated) + " " + std::to_string(f.wall) + " " +
              f.result + "\n";
    const char* p = text.data();
    for (std::size_t left = text.size(); left > 0;) {
      const ssize_t n = write(fds[1], p, left);
      if (n <= 0) break;
      p += n, left -= static_cast<std::size_t>(n);
    }
    close(fds[1]);
    std::fflush(stdout);
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    int level = 0, used = 0;
    Figure f;
    if (std::sscanf(line.c_str(), "%d %lf %lf %n", &level, &f.simulated, &f.wall, &used) >= 3) {
      f.result = line.substr(static_cast<std::size_t>(used));
      figures[level] = f;
    }
  }
  return figures;
}

// Takes "--runs N" out of the arguments; the rest goes to the benchmark library.
int TakeRuns(int& argc, char** argv) {
  int runs = 3;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") != 0 || i + 1 >= argc) continue;
    runs = std::max(1, std::atoi(argv[i + 1]));
    for (int k = i; k + 2 <= argc; ++k) argv[k] = argv[k + 2];
    argc -= 2;
    break;
  }
  return runs;
}

}  // namespace

int main(int argc, char** argv) {
  Log::SetEcho(false);
  const int runs = TakeRuns(argc, argv);
  std::map<int, std::vector<Figure>> all;
  for (int run = 0; run < runs; ++run)
    for (auto& [level, f] : RunInChild(argc, argv, run == 0)) all[level].push_back(f);
  if (all.empty()) {
    std::printf("INVALID: no level was played\n");
    return 1;
  }
  bool invalid = false;
  int slowestLevel = 0;
  double slowest = 0;
  for (auto& [level, figures] : all) {
    const auto unfinished = std::find_if(figures.begin(), figures.end(), [](const Figure& f) { return f.result.empty(); });
    if (unfinished != figures.end() || static_cast<int>(figures.size()) < runs) {
      invalid = true;
      std::printf("level %2d: INVALID: a run reached no result (%.1f simulated s in %.2f wall s)\n", level,
                  unfinished != figures.end() ? unfinished->simulated : 0.0,
                  unfinished != figures.end() ? unfinished->wall : 0.0);
      continue;
    }
    std::sort(figures.begin(), figures.end(), [](const Figure& a, const Figure& b) { return a.speed() > b.speed(); });
    const Figure& best = figures.front();
    const double median = figures[figures.size() / 2].speed();
    std::printf(
        "level %2d: %6.1f simulated s in %5.2f wall s = %6.0f simulated s per wall s (%.2fx the %g wanted; median of "
        "%d runs %.0f); %s\n",
        level, best.simulated, best.wall, best.speed(), best.speed() / kTarget, kTarget, runs, median,
        best.result.c_str());
    if (slowestLevel == 0 || best.speed() < slowest) slowest = best.speed(), slowestLevel = level;
  }
  if (slowestLevel != 0)
    std::printf("slowest level: %d at %.0f simulated s per wall s (%.2fx the %g wanted)%s\n", slowestLevel, slowest,
                slowest / kTarget, kTarget, invalid ? "; some levels INVALID" : "");
  return invalid ? 1 : 0;
}
