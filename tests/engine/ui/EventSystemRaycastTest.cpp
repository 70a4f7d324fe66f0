// What the event system's ray cast reports under a screen point: order,
// layers, canvas groups, ray casters and world-space canvases.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using ui_test::RT;

namespace {

class EventSystemRaycast : public ui_test::UIFixture {
 protected:
  std::vector<std::string> NamesAt(Vector2 p) {
    std::vector<std::string> names;
    for (auto& r : HitsAt(p)) names.push_back(r.gameObject->name());
    return names;
  }
};

TEST_F(EventSystemRaycast, ReportsEveryElementUnderThePointTopFirst) {
  SceneObject* back = MakeImage("Back", canvas, {500, 500}, {400, 400});
  MakeImage("Front", back, {200, 200}, {100, 100});  // inside Back's rectangle, drawn after it
  MakeImage("Elsewhere", canvas, {100, 100}, {50, 50});
  EXPECT_EQ(NamesAt({500, 500}), (std::vector<std::string>{"Front", "Back"}));
  EXPECT_EQ(NamesAt({400, 400}), (std::vector<std::string>{"Back"}));
  EXPECT_TRUE(NamesAt({900, 900}).empty());
}

TEST_F(EventSystemRaycast, HigherSortingOrderIsHitFirstWhateverTheCreationOrder) {
  SceneObject* top = MakeCanvas("Top", 10);
  MakeImage("OnTop", top, {500, 500}, {100, 100});
  MakeImage("Below", canvas, {500, 500}, {100, 100});
  EXPECT_EQ(NamesAt({500, 500}), (std::vector<std::string>{"OnTop", "Below"}));
}

TEST_F(EventSystemRaycast, ResultsCarryTheirObjectsSoLayersCanBeFiltered) {
  SceneObject* img = MakeImage("Img", canvas, {500, 500}, {100, 100});
  img->SetLayer(0);
  auto hits = HitsAt({500, 500});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject.get(), img);
  EXPECT_EQ(hits[0].gameObject->layer(), 0);
  EXPECT_EQ(hits[0].graphic.get(), img->GetComponent<Image>());
}

struct GroupCase {
  const char* name;
  bool outerBlocks, innerBlocks, innerIgnoresParents;
  bool hit;
};

class CanvasGroupBlocking : public EventSystemRaycast, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(CanvasGroupBlocking, GroupsThatDoNotBlockLetPressesThrough) {
  const GroupCase& c = GetParam();
  SceneObject* outer = MakeImage("Outer", canvas, {500, 500}, {300, 300});
  outer->GetComponent<Image>()->raycastTarget = false;
  outer->AddComponent<CanvasGroup>()->blocksRaycasts = c.outerBlocks;
  SceneObject* inner = MakeImage("Inner", outer, {150, 150}, {100, 100});
  CanvasGroup* g = inner->AddComponent<CanvasGroup>();
  g->blocksRaycasts = c.innerBlocks;
  g->ignoreParentGroups = c.innerIgnoresParents;
  EXPECT_EQ(!NamesAt({500, 500}).empty(), c.hit);
}

INSTANTIATE_TEST_SUITE_P(Cases, CanvasGroupBlocking,
                         ::testing::Values(GroupCase{"BothBlock", true, true, false, true},
                                           GroupCase{"OuterLetsThrough", false, true, false, false},
                                           GroupCase{"InnerLetsThrough", true, false, false, false},
                                           GroupCase{"InnerStartsAfresh", false, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventSystemRaycast, SkipsElementsThatTakeNoPressesAndCanvasesWithoutRayCaster) {
  MakeImage("Decor", canvas, {500, 500}, {100, 100})->GetComponent<Image>()->raycastTarget = false;
  SceneObject* overlay = MakeCanvas("Overlay", 100, /*raycaster=*/false);
  MakeImage("Fade", overlay, {540, 960}, {1080, 1920});
  SceneObject* hidden = MakeImage("Hidden", canvas, {500, 500}, {100, 100});
  hidden->SetActive(false);
  EXPECT_TRUE(NamesAt({500, 500}).empty());
}

TEST_F(EventSystemRaycast, HitsWorldSpaceCanvasesThroughTheMainCamera) {
  SceneObject* camObj = SceneObject::Create("Camera");
  camObj->SetTag("MainCamera");
  camObj->transform().SetPosition(Vector3(0, 0, -10));
  camObj->AddComponent<Camera>();
  SceneObject* world = RectTransform::CreateObject("World");
  Canvas* c = world->AddComponent<Canvas>();
  c->renderMode = RenderMode::WorldSpace;
  world->AddComponent<GraphicRaycaster>();
  world->transform().SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
  RT(world).SetSizeDelta(Vector2(200, 100));
  world->AddComponent<Image>();
  // The canvas is 2 × 1 units around the origin, in the middle of the view.
  auto hits = HitsAt({540, 960});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_FALSE(hits[0].overlay);
  EXPECT_NEAR(hits[0].distance, 10, 1e-3f);
  EXPECT_TRUE(HitsAt({540, 1800}).empty());
  // Overlays stay on top of world-space canvases.
  MakeImage("Overlay", canvas, {540, 960}, {10, 10});
  EXPECT_EQ(HitsAt({540, 960}).front().gameObject->name(), "Overlay");
}

TEST_F(EventSystemRaycast, TheMostRecentlyEnabledEventSystemIsCurrent) {
  EXPECT_EQ(EventSystem::current(), events);
  EventSystem* second = SceneObject::Create("Second")->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::current(), second);
  second->SetEnabled(false);
  EXPECT_EQ(EventSystem::current(), events);
}

}  // namespace

// The ray cast keeps each element's inverse matrix: an element that moved
// (itself or with its parent) is hit where it is now, never where it was.
namespace {

class MovedElement : public EventSystemRaycast {};

TEST_F(MovedElement, IsHitWhereItIsNowAfterItOrItsParentMoved) {
  SceneObject* panel = MakeImage("Panel", canvas, {300, 300}, {200, 200});
  SceneObject* button = MakeImage("Button", panel, {100, 100}, {50, 50});
  ASSERT_EQ(NamesAt({300, 300}), (std::vector<std::string>{"Button", "Panel"}));
  RT(button).SetAnchoredPosition({20, 20});
  EXPECT_EQ(NamesAt({300, 300}), std::vector<std::string>{"Panel"});
  EXPECT_EQ(NamesAt({220, 220}), (std::vector<std::string>{"Button", "Panel"}));
  RT(panel).SetAnchoredPosition({700, 700});
  EXPECT_TRUE(NamesAt({220, 220}).empty());
  EXPECT_EQ(NamesAt({620, 620}), (std::vector<std::string>{"Button", "Panel"}));
  button->transform().SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(NamesAt({640, 640}), std::vector<std::string>{"Panel"});
  EXPECT_EQ(NamesAt({620, 620}), (std::vector<std::string>{"Button", "Panel"}));
}

// The layout pass walks the trees only after something moved outside the
// setters; an element moved as a plain transform is still put back.
TEST_F(MovedElement, MovedAsATransformIsPutBackByTheNextLayoutPass) {
  SceneObject* img = MakeImage("Img", canvas, {300, 300}, {100, 100});
  tw.Step(3);  // frames with nothing moving
  img->transform().SetPosition({900, 900, 0});
  tw.Step();
  EXPECT_EQ(img->transform().position(), Vector3(300, 300, 0));
  EXPECT_EQ(NamesAt({300, 300}), std::vector<std::string>{"Img"});
}

// Given a new parent of another size, a stretched element takes that size at
// the next layout pass, and places its children in it.
TEST_F(MovedElement, AStretchedElementGivenANewParentTakesItsSizeAndPlacesItsChildren) {
  SceneObject* small = MakeImage("Small", canvas, {200, 200}, {100, 100});
  SceneObject* large = MakeImage("Large", canvas, {600, 600}, {400, 400});
  SceneObject* fill = RectTransform::CreateObject("Fill", &small->transform());
  RT(fill).SetAnchors({0, 0}, {1, 1});
  RT(fill).SetSizeDelta({0, 0});
  SceneObject* corner = RectTransform::CreateObject("Corner", &fill->transform());
  RT(corner).SetAnchors({1, 1}, {1, 1});
  RT(corner).SetAnchoredPosition({0, 0});
  tw.Step();
  ASSERT_EQ(corner->transform().position(), Vector3(250, 250, 0));
  // Nothing reads the corner's pose from here on (it draws nothing), so it
  // is not told again when its parent moves.
  small->transform().SetLocalScale({1, 1, 1});
  tw.Step();
  fill->transform().SetParent(&large->transform(), false);
  tw.Step();
  EXPECT_EQ(RT(fill).rect().size(), Vector2(400, 400));
  EXPECT_EQ(corner->transform().position(), Vector3(800, 800, 0));
}

}  // namespace
