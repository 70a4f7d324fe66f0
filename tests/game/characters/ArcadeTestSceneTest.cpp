// The arcade test scene played with the pointer as the finger: a drag walks
// the player, the pet trails it, and the squad of eight re-forms in a column
// behind it wherever it stops.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/ProjectSettings.h"
#include "engine/data/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/characters/ArcadeIdleCharacterMotor.h"
#include "game/characters/CharacterFollowerController.h"
#include "game/characters/ColumnFormationController.h"
#include "game/characters/FormationCharacterController.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class ArcadeTestScene : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  SceneObject* player = nullptr;
  SceneObject* pet = nullptr;
  ColumnFormationController* squad = nullptr;

  void SetUp() override {
    ProjectSettings::LoadAndNameLayers();
    LoadErrors errors;
    ASSERT_TRUE(SceneManager::LoadSceneFileNow("scenes/ArcadeTest.json", -1, &errors));
    auto* walker = tw.world.FindObjectOfType<ArcadeIdleCharacterMotor>();
    auto* follower = tw.world.FindObjectOfType<CharacterFollowerController>();
    squad = tw.world.FindObjectOfType<ColumnFormationController>();
    ASSERT_TRUE(walker && follower && squad);
    player = &walker->sceneObject();
    pet = &follower->sceneObject();
    tw.StepSeconds(1);
  }
  // Holds a drag of `drag` pixels for `seconds`, then lets go.
  void Drag(Vector2 drag, float seconds) {
    Vector2 start(270, 400);
    tw.PointerFrame(start, true);
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) tw.PointerFrame(start + drag, true);
    tw.PointerFrame(start + drag, false);
  }
  float WorstMemberError() const {
    float worst = 0;
    for (const auto& m : squad->Characters()) {
      Vector3 d = m->transform().position() - m->targetPosition();
      worst = std::max(worst, Vector3(d.x, 0, d.z).magnitude());
    }
    return worst;
  }
};

TEST_F(ArcadeTestScene, DragWalksThePlayerAndTheSquadReformsBehindIt) {
  ASSERT_EQ(squad->numCharacters(), 8);
  tw.StepSeconds(4);
  EXPECT_LT(WorstMemberError(), 1.0f);  // in their column from the start
  Vector3 start = player->transform().position();
  Drag({300, 0}, 1.2f);  // to the right
  Vector3 moved = player->transform().position() - start;
  EXPECT_GT(moved.x, 3);
  Vector3 targetBefore = squad->Characters()[0]->targetPosition();
  EXPECT_GT(targetBefore.x, start.x + 1);  // the places went with the leader
  tw.StepSeconds(5);
  EXPECT_LT(WorstMemberError(), 1.0f);
  Vector3 d = pet->transform().position() - player->transform().position();
  EXPECT_LT(Vector3(d.x, 0, d.z).magnitude(), 2.5f);
}

}  // namespace
