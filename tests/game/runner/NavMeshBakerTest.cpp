// The level's navigation is baked from the objects it names, and only from them.
#include <gtest/gtest.h>

#include "engine/nav/NavMesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/runner/NavMeshBaker.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(NavMeshBaker, NothingToBakeAddsAnEmptyMesh) {
  testing_support::TestWorld tw;
  auto* baker = engine::SceneObject::Create("Level")->AddComponent<RunnerBuilder::NavMeshBaker>();
  tw.Step();
  EXPECT_TRUE(baker->instance().valid());
  engine::NavMeshHit hit;
  EXPECT_FALSE(engine::NavMesh::SamplePosition(engine::Vector3::zero(), hit, 5));
}

TEST(NavMeshBaker, BakesTheMeshOfANamedObjectWhereItStands) {
  testing_support::TestWorld tw;
  engine::SceneObject* ground = engine::SceneObject::Create("Ground");
  ground->transform().SetPosition({0, 0, 30});
  ground->transform().SetLocalScale({2, 1, 2});
  engine::SceneObject* look = engine::SceneObject::Create("Look");
  look->transform().SetParent(&ground->transform(), false);
  look->AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Plane;
  engine::SceneObject::Create("Elsewhere")->AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Plane;
  auto* baker = engine::SceneObject::Create("Level")->AddComponent<RunnerBuilder::NavMeshBaker>();
  baker->objectsToBake = {ground};
  tw.Step();
  engine::NavMeshHit hit;
  EXPECT_TRUE(engine::NavMesh::SamplePosition({0, 0, 30}, hit, 0.5f));
  EXPECT_TRUE(engine::NavMesh::SamplePosition({7, 0, 37}, hit, 0.5f)) << "placed with the object's scale";
  EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f)) << "an object not named is not baked";
}

}  // namespace
