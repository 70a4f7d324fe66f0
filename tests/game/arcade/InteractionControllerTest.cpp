// The interaction state cycle, frame by frame, with one actor, queued actors,
// per-actor instances, the loss of the trigger or of an actor, and contacts
// the trigger cannot use.
#include "tests/game/arcade/InteractionFixture.h"

#include "engine/physics/Physics.h"
#include "tests/support/CaseName.h"

using testing_support::CaseName;
using testing_support::EnumName;

using namespace engine;
using arcade_test::InteractionTest;
using arcade_test::RecordingController;

namespace {

TEST_F(InteractionTest, OneActorRunsTheCycleOneStatePerFrame) {
  InteractionActor* actor = MakeActor("A");
  Frames();
  controller->log.clear();
  Enter(actor);
  Frames(4);
  EXPECT_EQ(enters, 1);
  // Entry lands in the physics step; that frame's dispatcher runs Begin.
  EXPECT_EQ(controller->log, (std::vector<std::string>{"2 Begin", "3 TransitionIn", "4 Interaction", "5 Interaction"}));
  EXPECT_EQ(controller->interactionState, InteractionState::Interacting);
  EXPECT_EQ(controller->currentActor(), actor);
  controller->log.clear();
  Leave(actor);
  Frames(2);
  EXPECT_EQ(controller->log, (std::vector<std::string>{"6 End"}));
  EXPECT_EQ(controller->interactionState, InteractionState::None);
  EXPECT_EQ(controller->currentActor(), nullptr);
  EXPECT_EQ(exits, 1);
}

TEST_F(InteractionTest, TheTransitionOutLeadsToTheEndAndTheControllerIsFreeAgain) {
  InteractionActor* actor = MakeActor("A");
  controller->transitionOut = true;
  Enter(actor);
  Frames(6);
  EXPECT_EQ(controller->log, (std::vector<std::string>{"1 Begin", "2 TransitionIn", "3 Interaction",
                                                       "4 TransitionOut", "5 End"}));
  EXPECT_EQ(controller->interactionState, InteractionState::None);
  EXPECT_EQ(controller->currentActor(), nullptr);
  EXPECT_EQ(controller->currentTrigger(), nullptr);
}

TEST_F(InteractionTest, EndingFromOutsideRunsTheEndOnceAndClearsTheActor) {
  InteractionActor* actor = MakeActor("A");
  Enter(actor);
  Frames(3);
  controller->log.clear();
  controller->EndInteraction();
  Frames(2);
  EXPECT_EQ(controller->log, (std::vector<std::string>{"4 End"}));
  EXPECT_EQ(controller->interactionState, InteractionState::None);
  EXPECT_EQ(controller->currentActor(), nullptr);
}

TEST_F(InteractionTest, ADestroyedActorLeavesAndTheNextActorsAreServed) {
  InteractionActor* first = MakeActor("First");
  InteractionActor* second = MakeActor("Second");
  Enter(first);
  Frames(3);
  Enter(second);
  Frames();
  ASSERT_EQ(controller->currentActor(), first);
  Destroy(&first->sceneObject());
  Frames(6);
  EXPECT_EQ(controller->currentActor(), second);
  EXPECT_EQ(controller->interactionState, InteractionState::Interacting);
  ASSERT_EQ(trigger->actors().size(), 1u);
  EXPECT_EQ(exits, 0);
  // When the last actor inside is destroyed, the exit is reported and the
  // next one to come in is greeted again.
  Destroy(&second->sceneObject());
  Frames(4);
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(trigger->actors().empty());
  EXPECT_EQ(controller->interactionState, InteractionState::None);
  InteractionActor* third = MakeActor("Third");
  Enter(third);
  Frames(4);
  EXPECT_EQ(enters, 2);
  EXPECT_EQ(controller->currentActor(), third);
  EXPECT_EQ(controller->interactionState, InteractionState::Interacting);
}

struct UnusableContact {
  const char* name;
  bool withController;
  bool withActor;
};

class UnusableContacts : public InteractionTest, public ::testing::WithParamInterface<UnusableContact> {};

TEST_P(UnusableContacts, AreIgnoredWithoutReports) {
  if (!GetParam().withController) trigger->controller = nullptr;
  InteractionActor* actor = MakeActor("A");
  engine::SceneObject& body = actor->sceneObject();
  if (!GetParam().withActor) DestroyImmediate(actor);
  body.transform().SetPosition(engine::Vector3(0, 0, 0));
  Frames(3);
  EXPECT_EQ(enters, 0);
  EXPECT_TRUE(trigger->actors().empty());
  EXPECT_TRUE(trigger->queue().empty());
  EXPECT_EQ(controller->interactionState, InteractionState::None);
  EXPECT_TRUE(controller->log.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableContacts,
                         ::testing::Values(UnusableContact{"TriggerWithoutController", false, true},
                                           UnusableContact{"ColliderWithoutActor", true, false}),
                         testing_support::ByName());

TEST_F(InteractionTest, ASecondActorWaitsAndStartsAfterTheFirstLeaves) {
  InteractionActor* first = MakeActor("First");
  InteractionActor* second = MakeActor("Second");
  Enter(first);
  Frames(3);
  Enter(second);
  Frames(2);
  ASSERT_EQ(trigger->queue().size(), 1u);
  EXPECT_EQ(controller->currentActor(), first);
  controller->log.clear();
  Leave(first);
  // The exit ends the first interaction; the trigger's every-frame check
  // then starts the queued actor (in the same frame when the trigger's check
  // runs after the controller's dispatcher).
  Frames(2);
  EXPECT_EQ(controller->currentActor(), second);
  EXPECT_TRUE(trigger->queue().empty());
  ASSERT_FALSE(controller->log.empty());
  EXPECT_EQ(controller->log[0], "6 End");
}

TEST_F(InteractionTest, QueuedActorsStartNewestFirst) {
  InteractionActor* owner = MakeActor("Owner");
  Enter(owner);
  Frames(2);
  std::vector<InteractionActor*> waiting = {MakeActor("W1"), MakeActor("W2"), MakeActor("W3")};
  for (auto* w : waiting) {
    Enter(w);
    Frames();
  }
  ASSERT_EQ(trigger->queue().size(), 3u);
  std::vector<InteractionActor*> served;
  InteractionActor* current = owner;
  for (int i = 0; i < 3; ++i) {
    Leave(current);
    for (int f = 0; f < 3 && (controller->currentActor() == current || !controller->currentActor()); ++f) Frames();
    current = controller->currentActor();
    ASSERT_NE(current, nullptr);
    served.push_back(current);
  }
  EXPECT_EQ(served, (std::vector<InteractionActor*>{waiting[2], waiting[1], waiting[0]}));
}

TEST_F(InteractionTest, AnActorWithTwoCollidersIsListedTwiceAndExitsOnce) {
  InteractionActor* actor = MakeActor("Twin", InteractionActorType::Player, 2);
  Enter(actor);
  Frames();
  EXPECT_EQ(trigger->actors().size(), 2u);
  EXPECT_EQ(enters, 1);
  Leave(actor);
  Frames();
  EXPECT_TRUE(trigger->actors().empty());
  EXPECT_EQ(exits, 1);
}

TEST_F(InteractionTest, MultipleActorsGetTheirOwnInstancesThatGoWhenDone) {
  controller->allowMultiple = true;
  InteractionActor* a = MakeActor("A");
  InteractionActor* b = MakeActor("B");
  Enter(a);
  Enter(b);
  Frames(3);
  auto controllers = volume->GetComponents<RecordingController>();
  ASSERT_EQ(controllers.size(), 3u);
  EXPECT_EQ(controller->instances().size(), 2u);
  EXPECT_EQ(controller->interactionState, InteractionState::None);  // the designer-placed one stays idle
  for (auto* c : controllers)
    if (c != controller) {
      EXPECT_EQ(c->main(), controller);
      EXPECT_EQ(c->interactionState, InteractionState::Interacting);
      EXPECT_FALSE(c->allowMultiple);  // a new instance starts from the type's defaults
    }
  Leave(a);
  Frames(2);
  EXPECT_EQ(volume->GetComponents<RecordingController>().size(), 2u);
  ASSERT_EQ(controller->instances().size(), 1u);
  EXPECT_EQ(controller->instances()[0].first.get(), b);
}

TEST_F(InteractionTest, NotInteractableQueuesTheActorUntilItIs) {
  controller->interactable = false;
  InteractionActor* actor = MakeActor("A");
  Enter(actor);
  Frames(3);
  EXPECT_EQ(trigger->queue().size(), 1u);
  EXPECT_EQ(controller->interactionState, InteractionState::None);
  EXPECT_TRUE(controller->log.empty());  // not even a failure: the trigger never asked
  controller->interactable = true;
  Frames(2);
  EXPECT_TRUE(trigger->queue().empty());
  EXPECT_EQ(controller->currentActor(), actor);
}

TEST_F(InteractionTest, InteractOnARefusingControllerReportsAFailure) {
  controller->refuse = true;
  controller->Interact();
  EXPECT_EQ(controller->interactionState, InteractionState::None);
  EXPECT_EQ(controller->log.size(), 1u);
}

struct FilterCase {
  int filter;
  InteractionActorType actor;
  bool accepted;
};

class TriggerFilter : public InteractionTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(TriggerFilter, AcceptsActorsThatShareABit) {
  trigger->actorType = static_cast<InteractionActorType>(GetParam().filter);
  InteractionActor* actor = MakeActor("A", GetParam().actor);
  Enter(actor);
  Frames();
  EXPECT_EQ(trigger->actors().size(), GetParam().accepted ? 1u : 0u);
  EXPECT_EQ(controller->currentActor() == actor, GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerFilter,
                         ::testing::Values(FilterCase{-1, InteractionActorType::None, true},
                                           FilterCase{-1, InteractionActorType::Enemy, true},
                                           FilterCase{1, InteractionActorType::None, false},
                                           FilterCase{1, InteractionActorType::Player, true},
                                           FilterCase{1 | 2, InteractionActorType::Enemy, true},
                                           FilterCase{4, InteractionActorType::Player, false}),
                         [](const auto& info) {
                           const FilterCase& c = info.param;
                           return (c.filter < 0 ? std::string("AllTypes") : "Types" + CaseName(c.filter)) + "Take" +
                                  EnumName(c.actor);
                         });

TEST_F(InteractionTest, DisablingTheTriggerEndsTheInteractionAndRaisesExit) {
  InteractionActor* actor = MakeActor("A");
  Enter(actor);
  Frames(3);
  controller->log.clear();
  trigger->SetEnabled(false);
  EXPECT_EQ(exits, 1);
  Frames();
  EXPECT_EQ(controller->log, (std::vector<std::string>{"4 End"}));
  EXPECT_EQ(controller->interactionState, InteractionState::None);
}

TEST_F(InteractionTest, DestroyingTheTriggerEndsTheInteractionNextFrame) {
  InteractionActor* actor = MakeActor("A");
  Enter(actor);
  Frames(3);
  DestroyImmediate(trigger);
  controller->log.clear();
  Frames();
  EXPECT_EQ(controller->log, (std::vector<std::string>{"4 End"}));
}

}  // namespace
