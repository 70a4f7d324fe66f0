/*
 * Feeds a recording to the scripted input source one frame at a time and presses the recorded
 * buttons through the scene's UIManager. Both cursors only move forward, so BeforeFrame needs
 * rising frame numbers. The recording is held by reference and must outlive the replayer.
 */
#include "app/InputReplayer.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "game/core/UIManager.h"

InputReplayer::InputReplayer(const InputRecording& recording)
    : recording_(recording), input_(&engine::Input::UseScripted()) {}

void InputReplayer::BeforeFrame(engine::World& world, long long frame) {
  const engine::RawInput& raw = recording_.InputAt(frame, inputCursor_);
  // Only held keys are set below, so without this a key let go in the recording would get no
  // release.
  input_->ReleaseAll();
  input_->SetPointer(raw.pointer);
  if (raw.pointerHeld) input_->PressPointer(raw.pointer);
  for (std::size_t k = 0; k < raw.keys.size(); ++k)
    if (raw.keys.test(k)) input_->SetKey(static_cast<engine::KeyCode>(k), true);
  // A press whose button is missing is passed over too: it is logged once and not tried again in
  // the next frame.
  for (; pressCursor_ < recording_.presses.size() && recording_.presses[pressCursor_].frame <= frame; ++pressCursor_) {
    const InputRecording::Press& press = recording_.presses[pressCursor_];
    UIManager* ui = world.FindObjectOfType<UIManager>();
    engine::Button* button = !ui                       ? nullptr
                             : press.button == "start" ? ui->startButton.get()
                             : press.button == "next"  ? ui->nextButton.get()
                                                       : ui->retryButton.get();
    if (!button) {
      engine::Log::Warning("replay: frame " + std::to_string(frame) + " presses \"" + press.button +
                           "\" but the scene has no such button; the run no longer follows the recording");
      continue;
    }
    button->Press();
  }
}
