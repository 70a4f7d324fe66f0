// The road strip: the width of the road along the path, facing up, written
// into the object's mesh filter.
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineMesh.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Checks the mesh that SplineMesh builds from the Spline on the same object. The fixture creates
// the world, then the object, then a spline that has no points yet, and the members depend on that
// order. Adding the strip already builds a mesh once, so tests that change its fields call Rebuild
// to get one made with the new values.
class RoadStrip : public ::testing::Test {
 protected:
  testing_support::TestWorld tw;
  SceneObject* road = SceneObject::Create("Road");
  Spline* path = road->AddComponent<Spline>();
};

TEST_F(RoadStrip, SpansTheWidthAlongThePathFacingUp) {
  path->SetPoints({{{0, 0, 0}}, {{0, 0, 10}}});
  auto* strip = road->AddComponent<SplineMesh>();
  strip->width = 4;
  strip->segmentLength = 2;
  auto mesh = strip->Rebuild();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->vertices.size(), 12u);   // 6 cross sections of two
  // Each quad is two triangles of three indices, so 5 × 6 = 30.
  EXPECT_EQ(mesh->triangles.size(), 30u);  // 5 quads
  Bounds b = mesh->bounds();
  EXPECT_NEAR(b.size().x, 4, 1e-4f);
  EXPECT_NEAR(b.size().z, 10, 1e-4f);
  // The cross product of two edges follows the winding order, so a positive y on each triangle
  // means that none is wound the wrong way round.
  for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
    const Vector3& a = mesh->vertices[mesh->triangles[i]];
    const Vector3 n = Vector3::Cross(mesh->vertices[mesh->triangles[i + 1]] - a, mesh->vertices[mesh->triangles[i + 2]] - a);
    EXPECT_GT(n.y, 0) << "triangle " << i / 3 << " faces down";
  }
  MeshFilter* filter = road->GetComponent<MeshFilter>();
  ASSERT_TRUE(filter);
  EXPECT_EQ(filter->mesh(), mesh);
}

TEST_F(RoadStrip, IsBuiltOnAwakeInTheObjectsOwnSpace) {
  // The points are local, so the mesh must stay centred on x = 0; vertices in world space would
  // centre it on 100.
  road->transform().SetPosition({100, 0, 0});
  path->SetPoints({{{0, 0, 0}}, {{0, 0, 10}}});
  auto* strip = road->AddComponent<SplineMesh>();
  ASSERT_TRUE(strip->mesh());
  EXPECT_NEAR(strip->mesh()->bounds().center.x, 0, 1e-4f);
}

TEST_F(RoadStrip, AVeryLongPathGetsLongerSegmentsNotABillionOfThem) {
  // At a segment length of 1 this path asks for more than two billion segments, a count beyond a
  // 32-bit int.
  path->SetPoints({{{0, 0, 0}}, {{0, 0, 2147483649.0f}}});
  auto* strip = road->AddComponent<SplineMesh>();
  strip->segmentLength = 1;
  auto mesh = strip->Rebuild();
  ASSERT_TRUE(mesh);
  // The count stops at 100000 segments, which need 100001 cross sections of two vertices each.
  EXPECT_EQ(mesh->vertices.size(), 2u * (100000 + 1));
}

TEST_F(RoadStrip, WithoutAPathThereIsNoStrip) {
  // The spline component exists here but has no points, and Rebuild answers with an empty result.
  auto* strip = road->AddComponent<SplineMesh>();
  EXPECT_FALSE(strip->Rebuild());
}

}  // namespace
