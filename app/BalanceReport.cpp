/*
 * Measures the game by playing it: starts one headless child process per level and strategy, reads
 * the closing summary from its standard output with regular expressions, and prints the figures as
 * a table or JSON. RunBalance counts the levels and passes the number to PlayBalanceRuns, which
 * builds the complete list of runs before it starts any thread. The worker threads then draw list
 * positions from a shared atomic counter and each fills in only the entries it drew, so the list
 * needs no lock.
 */
#include "app/BalanceReport.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "engine/data/LoadError.h"
#include "engine/math/NumberText.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/World.h"
#include "game/core/GameLevelsController.h"

namespace {

// Single quotes make the shell take the text literally. A quote inside closes the string, adds an
// escaped quote and opens it again, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Follows the Linux link to the running executable; if that fails, the bare name is left for the
// shell to find on its path.
std::string ProgramPath() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("game") : path.string();
}

// Plays one run in a child process of this program, in a fresh data folder.
void Play(const Options& o, const std::string& program, BalanceRun& run) {
  // mkdtemp writes the final name over the X's, so this has to be a writable array.
  char folder[] = "/tmp/game-balance-XXXXXX";
  if (!::mkdtemp(folder)) {
    run.problem = "no temporary data folder";
    return;
  }
  // "random:2" splits into strategy "random" and seed "2". "best" has no colon, so substr keeps
  // the whole word and no --seed is added.
  const std::size_t colon = run.strategy.find(':');
  const std::string strategy = run.strategy.substr(0, colon);
  std::string command = Quoted(program) + " --headless --bot runner:" + strategy + " --level " +
                        std::to_string(run.level) + " --data-dir " + Quoted(folder);
  if (colon != std::string::npos) command += " --seed " + run.strategy.substr(colon + 1);
  if (!o.assetsDir.empty()) command += " --assets " + Quoted(o.assetsDir);
  command += " 2>/dev/null";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // A failed exit is noted, but the output is still parsed below, so such a run can carry
    // figures as well as a problem.
    if (::pclose(pipe) != 0) run.problem = "the run exited with an error";
  } else {
    run.problem = "the run could not be started";
  }
  // The error_code form keeps a failed cleanup from throwing, which in a worker thread would end
  // the whole program.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  static const std::regex ended(R"(it was level \d+ (won|lost) after ([0-9.]+) s)");
  static const std::regex power(R"(, power (-?[0-9.]+))");
  static const std::regex coins(R"(, coins (-?[0-9.]+))");
  std::smatch m;
  if (std::regex_search(out, m, ended)) {
    run.result = m[1];
    run.seconds = std::stof(m[2]);
  } else {
    // This alone sets no problem, so an unfinished run does not change the exit code.
    run.result = "unfinished";
  }
  if (std::regex_search(out, m, power)) run.power = std::stof(m[1]);
  if (std::regex_search(out, m, coins)) run.coins = std::stof(m[1]);
}

int ShippedLevels() {
  // Only the level list is read: nothing of the player's is opened.
  engine::PreferenceStore::UseMemory();
  engine::World world;
  engine::LoadErrors errors;
  if (!engine::SceneManager::LoadSceneNow(0, &errors)) return 0;
  GameLevelsController* levels = GameLevelsController::Instance();
  return levels ? static_cast<int>(levels->gameLevels.size()) : 0;
}

}  // namespace

// Half the hardware threads do the work, held between 1 and 8: 12 threads give 6 workers, and an
// unknown count of 0 still gives one.
std::vector<BalanceRun> PlayBalanceRuns(const Options& o, int levels) {
  std::vector<BalanceRun> runs;
  for (int level = 1; level <= levels; ++level) {
    for (const char* strategy : {"best", "worst", "idle", "random:1", "random:2", "random:3"})
      runs.push_back({level, strategy});
  }
  const std::string program = ProgramPath();
  std::atomic<std::size_t> next{0};
  // A few at a time: each run is a whole game process.
  const unsigned workers = std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u);
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < workers; ++w)
    pool.emplace_back([&] {
      for (std::size_t i; (i = next++) < runs.size();) Play(o, program, runs[i]);
    });
  // The workers use runs, program and next by reference, so all must end before these locals go
  // away.
  for (auto& t : pool) t.join();
  return runs;
}

// Returns 2 when no level is found, 1 when at least one run has a problem, and 0 otherwise.
int RunBalance(const Options& o) {
  const int levels = ShippedLevels();
  if (levels == 0) {
    std::cerr << "game: balance: no levels found in scene 0\n";
    return 2;
  }
  const std::vector<BalanceRun> runs = PlayBalanceRuns(o, levels);
  bool failed = false;
  if (o.json) {
    nlohmann::json doc = nlohmann::json::array();
    for (const BalanceRun& r : runs) {
      doc.push_back({{"level", r.level}, {"strategy", r.strategy}, {"result", r.result}, {"power", r.power},
                     {"seconds", r.seconds}, {"coins", r.coins}});
      if (!r.problem.empty()) doc.back()["problem"] = r.problem;
    }
    std::cout << doc.dump(2) << "\n";
  } else {
    std::printf("%-6s %-10s %-11s %10s %8s %10s\n", "level", "strategy", "result", "power", "time", "coins");
    for (const BalanceRun& r : runs) {
      std::printf("%-6d %-10s %-11s %10s %8s %10s%s%s\n", r.level, r.strategy.c_str(), r.result.c_str(),
                  engine::FormatFixed(r.power, 1).c_str(), (engine::FormatFixed(r.seconds, 1) + " s").c_str(),
                  engine::FormatFixed(r.coins, 0).c_str(), r.problem.empty() ? "" : "  ", r.problem.c_str());
    }
  }
  for (const BalanceRun& r : runs) failed = failed || !r.problem.empty();
  return failed ? 1 : 0;
}
