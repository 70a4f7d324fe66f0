#pragma once
// A test world whose assets folder is a fresh temporary folder, so that each
// test writes the controller files it needs.
#include <string>

#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/data/AssetDatabase.h"
#include "tests/support/TestWorld.h"

class AnimFixture {
 public:
  AnimFixture() {
    engine::AssetDatabase::Get().SetRoot(assets.path());
    engine::AnimatorControllerLibrary::Clear();
  }
  ~AnimFixture() { engine::AnimatorControllerLibrary::Clear(); }
  void Controller(const std::string& name, const std::string& text) { assets.Write("controllers/" + name + ".json", text); }

  testing_support::TestWorld tw;
  testing_support::TempDir assets;
};
