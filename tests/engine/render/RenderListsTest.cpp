// What a frame draws and looks through comes from the render lists: the main
// camera and the light as a whole-scene search would find them (also while a
// load is still waking its objects), the active camera by depth, and the
// meshes of the enabled renderers only.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderLists.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Builds small scenes in a fresh TestWorld and checks which camera, light and meshes the render
// side picks out of them. The camera and light tests change enabled state, activity, depth or
// existence and ask again at once, with no frame stepped in between, so an answer must never lag
// behind the scene. The gathering test turns the world's RenderLists into a DrawList, then changes
// the scene and gathers again.
class RenderListsTest : public ::testing::Test {
 protected:
  Camera* MakeCamera(const std::string& name, bool main, Transform* parent = nullptr) {
    SceneObject* o = tw.world.CreateObject(name, parent);
    // The tag goes on before the component, so the camera is already tagged when it joins.
    if (main) o->SetTag("MainCamera");
    return o->AddComponent<Camera>();
  }
  testing_support::TestWorld tw;
};

// Looks for the main camera as it wakes, as objects that face the camera do.
class CameraSeeker : public Behaviour {
 public:
  // Runs inside Commit in the staged test, so it records what the search gives while the load is
  // still waking objects.
  void Awake() override { found = Camera::main(); }
  Camera* found = nullptr;
};

TEST_F(RenderListsTest, AComponentWakingBeforeTheCameraOfItsLoadFindsIt) {
  auto root = World::CreateStagedObject("Level");
  auto seekerObject = World::CreateStagedObject("Seeker");
  // The raw pointer outlives the std::move below: the move hands over the object's owner and
  // leaves the component where it is.
  auto* seeker = seekerObject->AddComponent<CameraSeeker>();
  auto cameraObject = World::CreateStagedObject("Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<Camera>();
  // The seeker goes in ahead of the camera, so it wakes while the camera is still asleep.
  World::AddStagedChild(*root, std::move(seekerObject));
  World::AddStagedChild(*root, std::move(cameraObject));
  tw.world.Commit(std::move(root));
  EXPECT_EQ(seeker->found, camera);
}

TEST_F(RenderListsTest, TheMainCameraIsTheFirstEnabledTaggedOneInTheHierarchy) {
  SceneObject* first = SceneObject::Create("First");
  SceneObject* second = SceneObject::Create("Second");
  Camera* late = MakeCamera("Late", true, &second->transform());  // joins first, stands second
  Camera* early = MakeCamera("Early", true, &first->transform());
  MakeCamera("Untagged", false);
  EXPECT_EQ(Camera::main(), early);
  // Early stays in the hierarchy but no longer counts, so the search falls through to Late.
  early->SetEnabled(false);
  EXPECT_EQ(Camera::main(), late);
  early->SetEnabled(true);
  // Early is enabled again here; it drops out only because its parent is inactive.
  first->SetActive(false);
  EXPECT_EQ(Camera::main(), late);
  // Takes Late with it. Early still sits under an inactive parent and the third camera has no tag,
  // so nothing is left to find.
  DestroyImmediate(second);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderListsTest, TheActiveCameraHasTheHighestDepthAndTheMainOneWinsTies) {
  Camera* side = MakeCamera("Side", false);
  Camera* main = MakeCamera("Main", true);
  // Both cameras have the default depth and Side was made first, so only the tag can decide for
  // Main.
  EXPECT_EQ(RenderSystem::ActiveCamera(), main);
  side->depth = 1;
  EXPECT_EQ(RenderSystem::ActiveCamera(), side);
  side->SetEnabled(false);
  EXPECT_EQ(RenderSystem::ActiveCamera(), main);
}

TEST_F(RenderListsTest, TheLightIsTheFirstEnabledOneInTheHierarchy) {
  SceneObject* a = SceneObject::Create("A");
  SceneObject* b = SceneObject::Create("B");
  // B gets its light first, so join order and hierarchy order disagree and only the latter gives
  // onA.
  Light* onB = b->AddComponent<Light>();
  Light* onA = a->AddComponent<Light>();
  EXPECT_EQ(Light::main(), onA);
  onA->SetEnabled(false);
  EXPECT_EQ(Light::main(), onB);
}

TEST_F(RenderListsTest, OnlyEnabledRenderersWithAMeshAreGatheredTransparentOnesFarToNear) {
  // Puts a cube at distance z from the viewpoint used below, which is the origin. An alpha below 1
  // is what makes it transparent.
  auto cube = [&](const std::string& name, float z, float alpha) {
    SceneObject* o = SceneObject::Create(name);
    o->transform().SetPosition(Vector3(0, 0, z));
    o->AddComponent<MeshFilter>();
    auto* r = o->AddComponent<MeshRenderer>();
    if (alpha < 1) r->material()->SetMainColor(Color(1, 1, 1, alpha));
    return r;
  };
  MeshRenderer* solid = cube("Solid", 1, 1);
  // Near is made before far, so creation order alone would give the wrong drawing order.
  cube("NearGlass", 2, 0.5f);
  cube("FarGlass", 9, 0.5f);
  MeshRenderer* off = cube("Off", 3, 1);
  off->SetEnabled(false);
  MeshRenderer* hidden = cube("Hidden", 4, 1);
  hidden->sceneObject().SetActive(false);
  // Enabled and active, but without a MeshFilter it has no mesh to draw.
  SceneObject::Create("NoFilter")->AddComponent<MeshRenderer>();
  SceneObject* squashed = SceneObject::Create("Squashed");
  squashed->AddComponent<MeshFilter>();
  squashed->AddComponent<SkinnedMeshRenderer>();

  DrawList list = DrawList::Gather(RenderLists::Of(tw.world), Vector3(0, 0, 0));
  // Seven objects exist. Two are glass, Off is disabled, Hidden is inactive and NoFilter has no
  // mesh, which leaves Solid and Squashed.
  ASSERT_EQ(list.opaque.size(), 2u);
  EXPECT_EQ(list.opaque[0].renderer, solid);
  EXPECT_EQ(list.opaque[1].renderer->name(), "Squashed");
  ASSERT_EQ(list.transparent.size(), 2u);
  // Distance 9 comes before distance 2: blending needs what lies behind to be drawn first.
  EXPECT_EQ(list.transparent[0].renderer->name(), "FarGlass");
  EXPECT_EQ(list.transparent[1].renderer->name(), "NearGlass");

  // One renderer joins and one leaves, so the count stays at two and the first entry has to show
  // the change.
  off->SetEnabled(true);
  DestroyImmediate(&solid->sceneObject());
  list = DrawList::Gather(RenderLists::Of(tw.world), Vector3(0, 0, 0));
  ASSERT_EQ(list.opaque.size(), 2u);
  EXPECT_EQ(list.opaque[0].renderer, off);
}

}  // namespace
