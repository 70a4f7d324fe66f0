// Whether a screen point is over the interface, by layer, and the shared
// result list.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/core/GuiRaycast.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Places images of 200 by 100 on a canvas with a raycaster, at chosen points and layers, and asks
// GuiRaycast what lies under a point. Tests add the event system themselves, because a missing or
// disabled one is a case of its own. Expected hits follow from the rectangles: an element centred
// at (300, 300) covers 200 to 400 in x and 250 to 350 in y. RaycastGui hands out one shared list,
// so its result holds only until the next call.
class GuiRaycastTest : public ::testing::Test {
 protected:
  GuiRaycastTest() {
    Application::ResetState();
    canvas = RectTransform::CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
  }
  // Both anchors sit at the same corner of the parent, so the size delta is the element's whole
  // size and the position counts from that corner. The Image is what gives the raycast something
  // to hit.
  SceneObject* Element(const std::string& name, Vector2 centre, int layer) {
    SceneObject* o = RectTransform::CreateObject(name, &canvas->transform());
    o->SetLayer(layer);
    auto& rt = static_cast<RectTransform&>(o->transform());
    rt.SetAnchors(Vector2(), Vector2());
    rt.SetSizeDelta(Vector2(200, 100));
    rt.SetAnchoredPosition(centre);
    o->AddComponent<Image>();
    return o;
  }
  void AddEventSystem() { SceneObject::Create("EventSystem")->AddComponent<EventSystem>(); }

  testing_support::TestWorld tw;
  SceneObject* canvas = nullptr;
  const int ui = LayerMask::NameToLayer("UI");
};

TEST_F(GuiRaycastTest, AButtonOnTheUiLayerIsOverTheGuiAnotherLayerIsNot) {
  AddEventSystem();
  Element("Button", {300, 300}, ui)->AddComponent<Button>();
  Element("Other", {800, 300}, 0);
  EXPECT_TRUE(GuiRaycast::PointOverGui({300, 300}));
  EXPECT_FALSE(GuiRaycast::PointOverGui({800, 300}));
  // The same point hits once layer 0 is in the mask, so the miss above came from the layer filter
  // and not from the geometry.
  EXPECT_TRUE(GuiRaycast::PointOverGui({800, 300}, LayerMask(1 << 0)));
  // A mask of -1 has every bit set, so this miss is due to the point alone: y 800 is far above
  // both elements.
  EXPECT_FALSE(GuiRaycast::PointOverGui({500, 800}, LayerMask(-1)));
}

TEST_F(GuiRaycastTest, FiltersByLayerKeepingTheTopFirstOrder) {
  AddEventSystem();
  SceneObject* back = Element("Back", {300, 300}, ui);
  Element("Middle", {300, 300}, 0);
  SceneObject* front = Element("Front", {300, 300}, ui);
  // All three elements cover the point. Middle lies between the other two and has to drop out
  // without disturbing their order; Front was created last, is drawn on top and so comes first.
  auto& hits = GuiRaycast::RaycastGui({300, 300}, LayerMask(1 << ui));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject.get(), front);
  EXPECT_EQ(hits[1].gameObject.get(), back);
}

TEST_F(GuiRaycastTest, TheSharedListIsEmptiedByTheNextCall) {
  AddEventSystem();
  Element("Button", {300, 300}, ui);
  auto& first = GuiRaycast::RaycastGui({300, 300}, LayerMask(1 << ui));
  EXPECT_EQ(first.size(), 1u);
  auto& second = GuiRaycast::RaycastGui({900, 900}, LayerMask(1 << ui));
  // Both references name one list, so the second call, which hits nothing, also empties what the
  // first one sees. A caller that needs the hits for longer has to copy them.
  EXPECT_EQ(&first, &second);
  EXPECT_TRUE(first.empty());
}

TEST_F(GuiRaycastTest, UsesTheCurrentPointerPosition) {
  AddEventSystem();
  Element("Button", {300, 300}, ui);
  tw.input->SetPointer({300, 300});
  // A step follows each pointer move before the question is asked, so the answer reflects the
  // position of the latest frame.
  tw.Step();
  EXPECT_TRUE(GuiRaycast::PointerOverGui());
  tw.input->SetPointer({700, 700});
  tw.Step();
  EXPECT_FALSE(GuiRaycast::PointerOverGui());
}

TEST_F(GuiRaycastTest, WithoutAnEventSystemLogsOnEveryCallAndSeesNothing) {
  Element("Button", {300, 300}, ui);
  LogCapture log;
  EXPECT_FALSE(GuiRaycast::PointOverGui({300, 300}));
  // Asked a second time because the count of 2 below has to show that the error is not limited to
  // the first call.
  EXPECT_FALSE(GuiRaycast::PointOverGui({300, 300}));
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "Failed to RaycastGui because your scene doesn't have an event system! To add one, go to: "
                      "GameObject/UI/EventSystem"),
            2u);
}

TEST_F(GuiRaycastTest, SearchesTheSceneForAnEventSystemThatIsNotCurrent) {
  auto* system = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
  // Disabling the component takes it out of current, as the assert confirms, but leaves it in the
  // scene for a search to find.
  system->SetEnabled(false);
  ASSERT_EQ(EventSystem::current(), nullptr);
  Element("Button", {300, 300}, ui);
  LogCapture log;
  EXPECT_TRUE(GuiRaycast::PointOverGui({300, 300}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(GuiRaycastTest, FindsAnEventSystemInTheSceneWhenNoneIsCurrent) {
  AddEventSystem();
  Element("Button", {300, 300}, ui);
  EXPECT_TRUE(GuiRaycast::PointOverGui({300, 300}));
  // A fresh one replaces the remembered one (its pointer record starts over).
  SceneObject::Create("Another")->AddComponent<EventSystem>();
  EXPECT_TRUE(GuiRaycast::PointOverGui({300, 300}));
}

}  // namespace
