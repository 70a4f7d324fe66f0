#pragma once
// The smallest interface for a test: an overlay canvas on the 1080 × 1920
// screen (scale 1, so canvas units are pixels), an event system, and
// helpers that place images and press the pointer.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Application.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestWorld.h"

namespace ui_test {

inline engine::RectTransform& RT(engine::SceneObject* o) { return static_cast<engine::RectTransform&>(o->transform()); }

class UIFixture : public ::testing::Test {
 protected:
  UIFixture() {
    engine::Application::ResetState();
    events = engine::SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    canvas = MakeCanvas("Canvas", 0);
    // Overlay poses follow the screen at the layout pass; tests read world
    // positions before any frame.
    engine::UISystem::Get().UpdateCanvasRects();
  }
  ~UIFixture() override { engine::Application::ResetState(); }

  engine::SceneObject* MakeCanvas(const std::string& name, int sortingOrder, bool raycaster = true) {
    engine::SceneObject* c = engine::RectTransform::CreateObject(name);
    c->SetLayer(engine::LayerMask::NameToLayer("UI"));
    c->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    if (raycaster) c->AddComponent<engine::GraphicRaycaster>();
    return c;
  }

  // An image centred at `centre` (screen pixels, as the canvas covers the screen).
  engine::SceneObject* MakeImage(const std::string& name, engine::SceneObject* parent, engine::Vector2 centre,
                                 engine::Vector2 size) {
    engine::SceneObject* o = engine::RectTransform::CreateObject(name, &parent->transform());
    o->SetLayer(parent->layer());
    engine::RectTransform& rt = RT(o);
    rt.SetAnchors(engine::Vector2(), engine::Vector2());
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(centre);
    o->AddComponent<engine::Image>();
    return o;
  }

  void Press(engine::Vector2 p) {
    tw.input->PressPointer(p);
    tw.Step();
  }
  void Release(engine::Vector2 p) {
    tw.input->SetPointer(p);
    tw.input->ReleasePointer();
    tw.Step();
  }
  void Click(engine::Vector2 p) {
    Press(p);
    Release(p);
  }
  std::vector<engine::RaycastResult> HitsAt(engine::Vector2 p) {
    engine::PointerEventData data(events);
    data.position = p;
    std::vector<engine::RaycastResult> out;
    events->RaycastAll(data, out);
    return out;
  }

  testing_support::TestWorld tw;
  engine::EventSystem* events = nullptr;
  engine::SceneObject* canvas = nullptr;
};

}  // namespace ui_test
