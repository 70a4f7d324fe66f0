// CameraFade: timing of the fades and when the overlay is rebuilt.
#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/core/CameraFade.h"
#include "game/core/LevelFadeIn.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Fades the view through CameraFade and reads its overlay fields directly, stepping the world to
// follow the alpha over time. The overlay is built by the first fade. Later changes of colour or
// camera wait for the next fade, which then replaces it.
class Fade : public ::testing::Test {
 protected:
  // The members below are initialized before this body runs, so the world is there when the camera
  // is created. The MainCamera tag is what lets the fade find a camera in tests that do not call
  // SetCameraTransform.
  Fade() {
    Application::ResetState();
    cameraObj = SceneObject::Create("Main Camera");
    cameraObj->SetTag("MainCamera");
    cameraObj->AddComponent<Camera>();
    fade = CameraFade::Instance();
  }
  // Needs an overlay, so call it after a first fade. visible() tests the object first and also
  // works without one.
  float alpha() const { return fade->m_canvasGroup->alpha; }
  bool visible() const { return fade->m_canvasObject && fade->m_canvasObject->activeInHierarchy(); }

  LogCapture log;
  testing_support::TestWorld tw;
  SceneObject* cameraObj = nullptr;
  CameraFade* fade = nullptr;
};

TEST_F(Fade, NoOverlayUntilTheFirstFadeThenOneUnderTheMainCamera) {
  EXPECT_FALSE(fade->m_canvasObject);
  fade->FadeOut(0);
  ASSERT_TRUE(fade->m_canvasObject);
  EXPECT_EQ(fade->m_canvasObject->transform().parent(), &cameraObj->transform());
  EXPECT_EQ(fade->m_canvas->sortingOrder, 1000);
  EXPECT_EQ(fade->m_canvas->renderMode, RenderMode::ScreenSpaceOverlay);
  EXPECT_EQ(fade->m_image->color, Color(0, 0, 0, 1));
}

TEST_F(Fade, FadeOutOfZeroCoversTheViewInTheSameFrame) {
  fade->FadeOut(0);
  EXPECT_TRUE(visible());
  // Checked without a step in between: a duration of zero must take effect inside the call. The
  // step that follows shows that no later update undoes it.
  EXPECT_FLOAT_EQ(alpha(), 1);
  tw.Step();
  EXPECT_FLOAT_EQ(alpha(), 1);
}

TEST_F(Fade, FadeOutRisesOverItsDuration) {
  auto t = fade->FadeOut(0.5f);
  EXPECT_FLOAT_EQ(alpha(), 0);
  tw.StepSeconds(0.25f);
  // Halfway through 0.5 s the bounds are wide on purpose, so the test does not depend on the shape
  // of the easing. The next step brings the total to 0.55 s, past the end.
  EXPECT_GT(alpha(), 0.2f);
  EXPECT_LT(alpha(), 1);
  tw.StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(alpha(), 1);
  EXPECT_TRUE(t->IsComplete());
  EXPECT_TRUE(visible());
}

TEST_F(Fade, ANegativeFadeInUsesTheDefaultDurationThenHidesTheOverlay) {
  fade->FadeOut(0);
  tw.Step();
  auto t = fade->FadeIn(-1);
  EXPECT_FLOAT_EQ(alpha(), 1);
  // These two steps bracket the default duration: the fade is still under way at 0.2 s and over by
  // 0.35 s.
  tw.StepSeconds(0.2f);
  EXPECT_TRUE(visible());
  EXPECT_LT(alpha(), 1);
  EXPECT_GT(alpha(), 0);
  tw.StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(alpha(), 0);
  EXPECT_FALSE(visible());
  EXPECT_TRUE(t->IsComplete());
}

TEST_F(Fade, AChangedColourRebuildsTheOverlayAtTheNextFadeTheSameOneDoesNot) {
  fade->FadeOut(0);
  SceneObject* first = fade->m_canvasObject.get();
  // The raw pointer serves for comparing identity, while the Ref tells at the end whether the
  // object has been destroyed.
  Ref<SceneObject> firstRef(first);
  fade->SetFadeColor(Color(0, 0, 0, 1));  // the same colour
  fade->FadeIn(0);
  EXPECT_EQ(fade->m_canvasObject.get(), first);
  fade->SetFadeColor(Color::red());
  EXPECT_EQ(fade->m_image->color, Color(0, 0, 0, 1));  // nothing changes before the fade
  fade->FadeOut(0);
  // The comparison is sound because the old overlay lives until the frame ends, so the new one
  // cannot have been given its address.
  EXPECT_NE(fade->m_canvasObject.get(), first);
  EXPECT_EQ(fade->m_image->color, Color::red());
  tw.Step();
  EXPECT_FALSE(firstRef);  // the old overlay is gone at the end of the frame
}

TEST_F(Fade, AnotherCameraRebuildsTheOverlayUnderItAtTheNextFade) {
  fade->SetCameraTransform(&cameraObj->transform());
  fade->FadeOut(0);
  SceneObject* first = fade->m_canvasObject.get();
  fade->SetCameraTransform(&cameraObj->transform());  // the same one again
  fade->FadeIn(0);
  EXPECT_EQ(fade->m_canvasObject.get(), first);
  // This camera has no MainCamera tag, so the overlay can get under it only through
  // SetCameraTransform.
  SceneObject* endGame = SceneObject::Create("End Game Camera");
  endGame->AddComponent<Camera>();
  fade->SetCameraTransform(&endGame->transform());
  fade->FadeOut(0);
  EXPECT_NE(fade->m_canvasObject.get(), first);
  EXPECT_EQ(fade->m_canvasObject->transform().parent(), &endGame->transform());
}

TEST_F(Fade, SettingsChangedBeforeTheFirstFadeCauseNoSecondBuild) {
  fade->SetFadeColor(Color::blue());
  fade->SetCanvasSortingOrder(50);
  fade->FadeOut(0);
  SceneObject* built = fade->m_canvasObject.get();
  EXPECT_EQ(fade->m_canvas->sortingOrder, 50);
  // Settings made before the first build are taken up by that build and must not stay marked as
  // pending, or this fade would replace an overlay that is already right.
  fade->FadeIn(0);
  EXPECT_EQ(fade->m_canvasObject.get(), built);
}

TEST_F(Fade, CoroutinesWaitForTheirFade) {
  SceneObject* runner = SceneObject::Create("Runner");
  Behaviour* host = runner->AddComponent<Behaviour>();
  bool done = false;
  // The coroutine reaches fade and done through the lambda object, so the lambda has to be a named
  // local that outlives the routine. Starting it from a temporary would leave it with dangling
  // references.
  auto routine = [&]() -> Routine {
    co_await fade->FadeOutCoroutine(0.2f);
    done = true;
  };
  host->StartRoutine(routine());
  tw.StepSeconds(0.1f);
  EXPECT_FALSE(done);
  tw.StepSeconds(0.2f);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(alpha(), 1);
}

TEST_F(Fade, AnOverlayLostWithItsCameraIsBuiltAgain) {
  fade->FadeOut(0);
  // The overlay is a child of the camera and dies with it when the step carries out the
  // destruction. The next fade has to notice the lost object and look up the main camera again
  // instead of using the old one.
  Destroy(cameraObj);
  tw.Step();
  EXPECT_FALSE(fade->m_canvasObject);
  SceneObject* cam2 = SceneObject::Create("Second Camera");
  cam2->SetTag("MainCamera");
  cam2->AddComponent<Camera>();
  fade->FadeOut(0);
  ASSERT_TRUE(fade->m_canvasObject);
  EXPECT_EQ(fade->m_canvasObject->transform().parent(), &cam2->transform());
}

TEST_F(Fade, ANewLevelComesOutOfBlack) {
  auto* fadeIn = SceneObject::Create("Loader")->AddComponent<LevelFadeIn>();
  fadeIn->duration = 0.4f;
  tw.Step();
  EXPECT_TRUE(visible());
  // After one frame of a 0.4 s fade the view must still be nearly black, so the level does not
  // flash up before the fade begins. The 0.5 s step then runs past its end.
  EXPECT_GT(alpha(), 0.8f);
  tw.StepSeconds(0.5f);
  EXPECT_FALSE(visible()) << "the overlay is put away once the level shows";
}

}  // namespace
