// Popups: one live instance per type, instant and faded toggles with their
// four moments, fades overtaken by a newer toggle, and the popup trigger's
// timer, camera view and clean-up on close or on leaving.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/arcade/InteractionActor.h"
#include "game/arcade/InteractionTrigger.h"
#include "game/arcade/PopupController.h"
#include "game/arcade/PopupTriggerController.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

std::vector<std::string>* g_moments = nullptr;

class BoardPopup : public PopupController<BoardPopup> {
 public:
  void OnWillShow() override { Note("OnWillShow"); }
  void OnDidShow() override { Note("OnDidShow"); }
  void OnWillHide() override { Note("OnWillHide"); }
  void OnDidHide() override { Note("OnDidHide"); }

 private:
  static void Note(const char* m) {
    if (g_moments) g_moments->push_back(m);
  }
};

class BoardTrigger : public PopupTriggerController<BoardPopup> {
 public:
  bool withPopup = true;
  int timeouts = 0;
  PopupController<BoardPopup>* Popup() override { return withPopup ? BoardPopup::Instance() : nullptr; }
  void OnTimeout() override {
    ++timeouts;
    PopupTriggerController::OnTimeout();
  }
};

class Popups : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;
  testing_support::TestWorld tw;
  std::vector<std::string> moments;

  void SetUp() override { g_moments = &moments; }
  void TearDown() override { g_moments = nullptr; }

  BoardPopup* MakePopup(const std::string& name = "Board", bool visible = false) {
    SceneObject* obj = SceneObject::Create(name);
    obj->SetActive(false);
    auto* group = obj->AddComponent<CanvasGroup>();
    SceneObject* close = tw.world.CreateObject("Close", &obj->transform());
    auto* button = close->AddComponent<Button>();
    auto* popup = obj->AddComponent<BoardPopup>();
    popup->visible = visible;
    popup->overlay = group;
    popup->closeButton = button;
    popup->onWillShow.AddListener([this] { moments.push_back("onWillShow"); });
    popup->onDidShow.AddListener([this] { moments.push_back("onDidShow"); });
    popup->onWillHide.AddListener([this] { moments.push_back("onWillHide"); });
    popup->onDidHide.AddListener([this] { moments.push_back("onDidHide"); });
    obj->SetActive(true);
    return popup;
  }
  void Seconds(float s) { tw.StepSeconds(s, kFrame); }
};

TEST_F(Popups, TheFirstPopupOfATypeWinsAndLaterCopiesRemoveThemselves) {
  BoardPopup* first = MakePopup("First");
  Ref<SceneObject> second(&MakePopup("Second")->sceneObject());
  EXPECT_EQ(BoardPopup::Instance(), first);
  tw.Step();
  EXPECT_FALSE(second) << "the copy's whole object goes";
  EXPECT_EQ(BoardPopup::Instance(), first);
  DestroyImmediate(&first->sceneObject());
  EXPECT_EQ(BoardPopup::Instance(), nullptr);
}

TEST_F(Popups, APopupStartsHiddenAtOnceWhateverItsInitialFlag) {
  BoardPopup* popup = MakePopup("Board", true);
  EXPECT_FALSE(popup->IsVisible());
  EXPECT_FLOAT_EQ(popup->overlay->alpha, 0);
  EXPECT_FALSE(popup->overlay->blocksRaycasts);
  EXPECT_TRUE(moments.empty());
}

TEST_F(Popups, AnInstantShowIsOpaqueAndBlockingInTheSameFrameWithoutMoments) {
  BoardPopup* popup = MakePopup();
  popup->Show(true);
  EXPECT_TRUE(popup->IsVisible());
  EXPECT_FLOAT_EQ(popup->overlay->alpha, 1);
  EXPECT_TRUE(popup->overlay->blocksRaycasts);
  Seconds(1);
  EXPECT_TRUE(moments.empty());
}

TEST_F(Popups, AShowBlocksAtOnceAndItsDidMomentComesWhenTheFadeEnds) {
  BoardPopup* popup = MakePopup();
  popup->Show();
  EXPECT_TRUE(popup->overlay->blocksRaycasts);
  EXPECT_EQ(moments, (std::vector<std::string>{"OnWillShow", "onWillShow"}));
  Seconds(0.5f);
  EXPECT_EQ(moments.size(), 2u);
  Seconds(0.2f);
  EXPECT_EQ(moments, (std::vector<std::string>{"OnWillShow", "onWillShow", "OnDidShow", "onDidShow"}));
  EXPECT_FLOAT_EQ(popup->overlay->alpha, 1);
}

TEST_F(Popups, TheCloseButtonHidesAndInputPassesOnlyOnceTheFadeHasEnded) {
  BoardPopup* popup = MakePopup();
  popup->Show(true);
  popup->closeButton->onClick.Invoke();
  EXPECT_FALSE(popup->IsVisible());
  EXPECT_EQ(moments, (std::vector<std::string>{"OnWillHide", "onWillHide"}));
  Seconds(0.5f);
  EXPECT_TRUE(popup->overlay->blocksRaycasts) << "the fading panel still takes presses";
  Seconds(0.2f);
  EXPECT_EQ(moments, (std::vector<std::string>{"OnWillHide", "onWillHide", "OnDidHide", "onDidHide"}));
  EXPECT_FALSE(popup->overlay->blocksRaycasts);
  EXPECT_FLOAT_EQ(popup->overlay->alpha, 0);
}

TEST_F(Popups, AHideOvertakenByAShowLeavesThePanelShownAndBlocking) {
  BoardPopup* popup = MakePopup();
  popup->Show(true);
  popup->Hide();
  Seconds(0.1f);
  popup->Show();
  moments.clear();
  Seconds(1.5f);
  EXPECT_TRUE(popup->overlay->blocksRaycasts);
  EXPECT_FLOAT_EQ(popup->overlay->alpha, 1);
  EXPECT_EQ(moments, (std::vector<std::string>{"OnDidShow", "onDidShow"})) << "the hide's did-moment never came";
}

TEST_F(Popups, AShowOvertakenByAHideEndsHiddenWithoutADidShow) {
  BoardPopup* popup = MakePopup();
  popup->Show();
  Seconds(0.1f);
  popup->Hide();
  moments.clear();
  Seconds(1.5f);
  EXPECT_FALSE(popup->overlay->blocksRaycasts);
  EXPECT_FLOAT_EQ(popup->overlay->alpha, 0);
  EXPECT_EQ(moments, (std::vector<std::string>{"OnDidHide", "onDidHide"}));
}

class PopupTriggers : public Popups {
 protected:
  BoardPopup* popup = nullptr;
  BoardTrigger* trigger = nullptr;
  SceneObject* view = nullptr;
  InteractionActor* player = nullptr;

  void MakeTrigger(bool withPopup = true, bool repeats = true) {
    popup = MakePopup();
    view = SceneObject::Create("Board View");
    SceneObject* obj = SceneObject::Create("Board Place");
    obj->SetActive(false);
    auto* box = obj->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vector3(2, 2, 2);
    trigger = obj->AddComponent<BoardTrigger>();
    trigger->withPopup = withPopup;
    trigger->repeats = repeats;
    trigger->virtualCamera = &view->transform();
    obj->AddComponent<InteractionTrigger>()->controller = trigger;
    obj->SetActive(true);
    SceneObject* p = SceneObject::Create("Player");
    p->transform().SetPosition(Vector3(50, 0, 0));
    auto* body = p->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    p->AddComponent<BoxCollider>()->size = Vector3(0.5f, 0.5f, 0.5f);
    player = p->AddComponent<InteractionActor>();
    player->actorType = InteractionActorType::Player;
    tw.Step(1, kFrame);
  }
  void StepOn() { player->transform().SetPosition(Vector3::zero()); }
  void WalkAway() { player->transform().SetPosition(Vector3(50, 0, 0)); }
};

TEST_F(PopupTriggers, TheViewIsOffUntilThePlayerHasStoodThereForTheTimeout) {
  MakeTrigger();
  EXPECT_FALSE(view->activeSelf());
  StepOn();
  Seconds(0.9f);
  EXPECT_FALSE(popup->IsVisible());
  EXPECT_FALSE(view->activeSelf());
  Seconds(0.2f);
  EXPECT_TRUE(popup->IsVisible());
  EXPECT_TRUE(view->activeSelf());
  EXPECT_TRUE(trigger->Opened());
}

TEST_F(PopupTriggers, TheTimerStandsStillWhileThePopupIsOpenSoItOpensOncePerVisit) {
  MakeTrigger();
  StepOn();
  Seconds(4);
  EXPECT_EQ(trigger->timeouts, 1);
  EXPECT_FLOAT_EQ(trigger->timer, 0);
}

TEST_F(PopupTriggers, ClosingThePopupEndsTheVisitAndPutsTheViewBackWithoutReopening) {
  MakeTrigger();
  StepOn();
  Seconds(1.2f);
  popup->closeButton->onClick.Invoke();
  EXPECT_TRUE(view->activeSelf()) << "the view switches back in the next frame";
  tw.Step(1, kFrame);
  EXPECT_FALSE(view->activeSelf());
  EXPECT_FALSE(trigger->IsInteracting());
  Seconds(3);
  EXPECT_FALSE(popup->IsVisible()) << "standing on after closing does not reopen it";
  EXPECT_EQ(trigger->timeouts, 1);
  WalkAway();
  Seconds(0.2f);
  StepOn();
  Seconds(1.2f);
  EXPECT_TRUE(popup->IsVisible()) << "coming back opens it again";
}

TEST_F(PopupTriggers, WalkingAwayHidesThePopupAndPutsTheViewBack) {
  MakeTrigger();
  StepOn();
  Seconds(1.2f);
  WalkAway();
  Seconds(0.1f);
  EXPECT_FALSE(popup->IsVisible());
  EXPECT_FALSE(view->activeSelf());
  EXPECT_FALSE(trigger->IsInteracting());
  Seconds(1);
  EXPECT_FALSE(popup->overlay->blocksRaycasts);
}

TEST_F(PopupTriggers, WithoutRepeatsTheVisitEndsRightAfterTheTimeoutAndHidesThePopup) {
  MakeTrigger(true, false);
  StepOn();
  Seconds(1.2f);
  EXPECT_FALSE(popup->IsVisible());
  EXPECT_FALSE(view->activeSelf());
  EXPECT_EQ(trigger->timeouts, 1);
}

TEST_F(PopupTriggers, APopupOpenedElsewhereStaysOpenWhenThePlayerWalksThrough) {
  MakeTrigger();
  popup->Show();
  StepOn();
  Seconds(1.5f);
  WalkAway();
  Seconds(0.2f);
  EXPECT_TRUE(popup->IsVisible());
  EXPECT_FALSE(trigger->Opened());
}

TEST_F(PopupTriggers, ATriggerWithoutAPopupDoesNothing) {
  MakeTrigger(false);
  StepOn();
  Seconds(2);
  EXPECT_EQ(trigger->timeouts, 0);
  EXPECT_FALSE(view->activeSelf());
  WalkAway();
  Seconds(0.2f);
  EXPECT_FALSE(trigger->IsInteracting());
}

}  // namespace
