#pragma once
// A headless player for the runner levels: presses start, steers with
// scripted drags through the scripted input source, and once a result screen
// shows, logs the result and presses next (or retry) to play on.
//
//   AttachRunnerBot(world);               // once, after the first scene is loaded
//   while (...) { StepRunnerBot(world); world.Step(dt); }
#include <functional>
#include <string>

namespace engine {
class World;
}

// How the bot steers. `Best` takes the gate that helps most, goes round
// obstacles and enemies stronger than the runner and runs into the ones it
// can absorb; `Worst` does the opposite of each;
// `Random` takes a gate at random (from the seed; the game's own random
// numbers are left alone) and ignores obstacles; `Idle` never steers.
enum class BotStrategy { Best, Worst, Random, Idle };

// "best", "worst", "random", "idle"; false for any other name.
bool ParseBotStrategy(const std::string& name, BotStrategy& out);

// The frames the program lets one bot run take before it gives up on it
// (two simulated minutes at 60 frames a second).
constexpr long long kRunnerBotFrames = 7200;

void AttachRunnerBot(engine::World& world, BotStrategy strategy = BotStrategy::Best, unsigned seed = 0);
// Call once per frame, before World::Step, so the bot's input is latched by that frame.
void StepRunnerBot(engine::World& world);
// Runs the bot has seen end (won or lost) since it was attached.
int RunnerBotResults();
// How the last of those runs ended ("level 2 won after 31.4 s"); empty before.
std::string RunnerBotLastResult();
// Called with "start", "next" or "retry" each time the bot presses that
// button itself (a recording keeps these, since they are not pointer input).
void OnRunnerBotPress(std::function<void(const std::string& button)> listener);
