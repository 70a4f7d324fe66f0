// The shipped character figure against the shipped controllers: every clip
// of every controller that plays on it finds the parts it moves (a renamed
// part would leave a limb still).
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Spawner.h"
#include "engine/platform/LogCapture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Uses the test world without AnimFixture, whose temporary assets folder would hide the shipped
// files this test is about.
class FigureClips : public ::testing::TestWithParam<std::string> {
 protected:
  testing_support::TestWorld tw;
};

TEST_P(FigureClips, MoveOnlyPartsTheFigureHas) {
  LoadErrors errors;
  SceneObject* original = AssetDatabase::Get().LoadTemplate("templates/characters/Figure.json", &errors);
  ASSERT_TRUE(original) << errors[0].ToString();
  // The animator under test belongs to a spawned copy, so the loaded template is not the object
  // being posed.
  SceneObject* figure = Spawn(*original);
  auto* animator = figure->GetComponent<Animator>();
  ASSERT_TRUE(animator);
  auto controller = AnimatorControllerLibrary::Load(GetParam(), &errors);
  ASSERT_TRUE(controller) << errors[0].ToString();
  animator->SetRuntimeAnimatorController(controller);
  // Capture starts after loading, so the count at the end covers only what playing the states
  // logs.
  LogCapture log;
  for (const auto& state : controller->states) {
    const AnimationClip* clip = controller->ResolveClip(state.clipIndex);
    // States without a clip, or whose clip has no curves, move nothing and have no parts to look
    // for.
    if (!clip || clip->curves.empty()) continue;
    animator->Play(state.name, 0.35f);
    // Evaluating with no time passed applies the state at once, without stepping the world.
    animator->Evaluate(0);
    // A curve with an empty path passes without a lookup.
    for (const auto& curve : clip->curves)
      EXPECT_TRUE(curve.path.empty() || figure->transform().Find(curve.path)) << state.name << ": " << curve.path;
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// A new controller that plays on the figure is covered only once its name is added here.
INSTANTIATE_TEST_SUITE_P(Controllers, FigureClips,
                         ::testing::Values("Character", "Enemy", "Fighter", "Runner", "FigurePoses"),
                         [](const auto& info) { return testing_support::CaseName(info.param); });

}  // namespace
