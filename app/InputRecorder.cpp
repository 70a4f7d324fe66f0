/*
 * Copies the latched input into a recording after each frame, files the bot's button presses under
 * the frame last given to BeforeFrame, and writes everything out in Finish.
 */
#include "app/InputRecorder.h"

#include "app/RunnerBot.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

InputRecorder::InputRecorder(std::string file, std::uint32_t seed, int level) : file_(std::move(file)) {
  recording_.seed = seed;
  recording_.level = level;
  OnRunnerBotPress([this](const std::string& button) { recording_.presses.push_back({frame_, button}); });
}

// The callback holds this object's address, so it is taken away here.
InputRecorder::~InputRecorder() { OnRunnerBotPress(nullptr); }

void InputRecorder::AfterFrame(long long frame) { recording_.AddFrame(frame, engine::Input::latched()); }

bool InputRecorder::Finish(long long frames, std::string& error) {
  recording_.frames = frames;
  recording_.width = engine::Application::screenWidth();
  recording_.height = engine::Application::screenHeight();
  return recording_.Write(file_, error);
}
