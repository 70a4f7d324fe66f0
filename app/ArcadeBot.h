#pragma once
// A headless player for the arcade mode. From the runner's start screen it
// takes the arcade button; in a stage it walks with the on-screen joystick
// (scripted drags) to the pay pads it can afford and stands on them until
// they are paid, gathers coins and gems from the machines while it cannot
// afford anything, and takes the stage's way on once every pad is paid.
//
// Its goal depends on where the saved game starts it: from stage 1 it plays
// until stage 2 is reached; started in a later stage (a relaunch) it walks
// back to stage 1 and counts what is still unlocked there.
//
//   AttachArcadeBot(world);               // once, after the first scene is loaded
//   while (!ArcadeBotDone()) { StepArcadeBot(world); world.Step(dt); }
#include <string>

namespace engine {
class World;
}

void AttachArcadeBot(engine::World& world);
// Call once per frame, before World::Step, so the bot's input is latched by that frame.
void StepArcadeBot(engine::World& world);
bool ArcadeBotDone();
// What the bot reached ("stage 2 reached after 61.3 s; stage 1: 4 of 4 pads paid");
// where it stands when it is not done.
std::string ArcadeBotSummary();
