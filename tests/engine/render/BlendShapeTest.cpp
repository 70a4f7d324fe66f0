// Blend shapes: the vertices a renderer draws are the mesh's moved by each
// shape's offsets times its weight (0..100), and shapes described in content
// (a squash, a bulge or pinch) give the offsets a designer expects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/BlendShapeDescription.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/CaseName.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected) {
  // Compares the distance between the points with one tolerance, so small float rounding in the
  // blend does not fail a case.
  if ((actual - expected).magnitude() < 1e-4f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// One vertex at (1, 2, 0) with two shapes: one lifts it by 1, one pushes it along x by 2.
Mesh TwoShapes() {
  Mesh m;
  m.vertices = {Vector3(1, 2, 0)};
  m.blendShapes = {{"Lift", {Vector3(0, 1, 0)}}, {"Push", {Vector3(2, 0, 0)}}};
  return m;
}

// Weights are matched to shapes by index. A list shorter than the mesh's shapes leaves the rest at
// zero, which is why an empty list expects the original vertex.
struct WeightCase {
  std::string name;
  std::vector<float> weights;
  Vector3 expected;
};

class Weights : public ::testing::TestWithParam<WeightCase> {};

TEST_P(Weights, MoveTheVerticesByTheirShare) {
  EXPECT_TRUE(Near(TwoShapes().BlendedVertices(GetParam().weights)[0], GetParam().expected));
}

// A weight is divided by 100 and scales the shape's offset: {50} lifts y from 2 to 2 + 1 * 0.5 =
// 2.5, and {0, 25} pushes x from 1 to 1 + 2 * 0.25 = 1.5. Weights are clamped, so 250 acts as 100
// and -50 as 0, and a third weight has no shape to move and is ignored.
INSTANTIATE_TEST_SUITE_P(Cases, Weights,
                         ::testing::Values(WeightCase{"None", {}, {1, 2, 0}}, WeightCase{"Zero", {0, 0}, {1, 2, 0}},
                                           WeightCase{"HalfOfTheFirst", {50}, {1, 2.5f, 0}},
                                           WeightCase{"BothFull", {100, 100}, {3, 3, 0}},
                                           WeightCase{"QuarterOfTheSecond", {0, 25}, {1.5f, 2, 0}},
                                           WeightCase{"AboveAHundredIsHeld", {250}, {1, 3, 0}},
                                           WeightCase{"BelowZeroIsHeld", {-50}, {1, 2, 0}},
                                           WeightCase{"MoreWeightsThanShapes", {100, 0, 80}, {1, 3, 0}}),
                         testing_support::ByName());

struct DescriptionCase {
  std::string name;
  BlendShapeDescription shape;
  Vector3 vertex;
  Vector3 expected;  // at full weight
};

class Descriptions : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(Descriptions, DeformAsDescribed) {
  Mesh m;
  m.vertices = {GetParam().vertex};
  // Build derives the offsets from the mesh it is given, so the vertex has to be set first. The
  // result is then drawn at weight 100, which adds the full offset.
  m.blendShapes = {GetParam().shape.Build(m)};
  EXPECT_TRUE(Near(m.BlendedVertices({100})[0], GetParam().expected));
}

BlendShapeDescription Shape(BlendShapeKind kind, Vector3 axis, float amount, float center = 0, float width = 0.25f) {
  BlendShapeDescription d;
  d.kind = kind;
  d.axis = axis;
  d.amount = amount;
  d.center = center;
  d.width = width;
  return d;
}

// A squash of 0.5 scales the coordinate along the axis by 1 - 0.5 and the others by 1 + 0.5 / 2,
// so 0.5 becomes 0.25 and 0.625; -0.5 gives 0.75 and 0.375 instead. The axis {0, 0, 2} expects the
// same factors as a unit axis, so its length must not matter. A bulge scales the distance from the
// axis: 0.5 * 1.2 = 0.6 on the ring, and a pinch gives 0.5 * 0.6 = 0.3.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Descriptions,
    ::testing::Values(
        DescriptionCase{"SquashFlattensAndWidens", Shape(BlendShapeKind::Squash, {0, 1, 0}, 0.5f), {0.5f, 0.5f, 0.5f}, {0.625f, 0.25f, 0.625f}},
        DescriptionCase{"SquashAlongAnotherAxis", Shape(BlendShapeKind::Squash, {0, 0, 2}, 0.5f), {0.5f, 0.5f, 0.5f}, {0.625f, 0.625f, 0.25f}},
        DescriptionCase{"NegativeSquashStretches", Shape(BlendShapeKind::Squash, {0, 1, 0}, -0.5f), {0.5f, 0.5f, 0}, {0.375f, 0.75f, 0}},
        DescriptionCase{"BulgeWidensItsRing", Shape(BlendShapeKind::Bulge, {0, 1, 0}, 0.2f), {0.5f, 0, 0}, {0.6f, 0, 0}},
        DescriptionCase{"PinchNarrowsItsRing", Shape(BlendShapeKind::Bulge, {0, 1, 0}, -0.4f), {0, 0, 0.5f}, {0, 0, 0.3f}},
        DescriptionCase{"BulgeFadesAwayFromItsRing", Shape(BlendShapeKind::Bulge, {0, 1, 0}, 0.2f, 0, 0.25f), {0.5f, 0.5f, 0},
                        {0.5f + 0.5f * 0.2f * 0.018315639f, 0.5f, 0}},
        DescriptionCase{"BulgeAroundAnotherRing", Shape(BlendShapeKind::Bulge, {0, 1, 0}, 0.2f, 0.5f), {0.5f, 0.5f, 0}, {0.6f, 0.5f, 0}}),
    testing_support::ByName());

TEST(MeshFilterShapes, ADescribedShapeIsAddedToThePrimitiveAndFoundByName) {
  testing_support::TestWorld tw;
  auto* filter = SceneObject::Create("Fruit")->AddComponent<MeshFilter>();
  filter->primitive = PrimitiveType::Cube;
  BlendShapeDescription squeeze = Shape(BlendShapeKind::Squash, {0, 1, 0}, 0.5f);
  squeeze.name = "Squeeze";
  filter->blendShapes = {squeeze};
  auto mesh = filter->mesh();
  ASSERT_EQ(mesh->blendShapes.size(), 1u);
  EXPECT_EQ(mesh->GetBlendShapeIndex("Squeeze"), 0);
  // An unknown name gives -1 rather than a usable index.
  EXPECT_EQ(mesh->GetBlendShapeIndex("Burst"), -1);
  EXPECT_EQ(filter->mesh(), mesh);  // made once
  const auto moved = mesh->BlendedVertices({100});
  float top = -1;
  for (const Vector3& v : moved) top = std::max(top, v.y);
  // The cube's top face is at 0.5, and the squash of 0.5 along y halves that at full weight.
  EXPECT_FLOAT_EQ(top, 0.25f);
  // The shared primitive itself is left alone.
  EXPECT_TRUE(Mesh::Primitive(PrimitiveType::Cube)->blendShapes.empty());
}

}  // namespace
