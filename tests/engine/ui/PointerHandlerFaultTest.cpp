// A pointer handler that throws costs only its own call: the other handlers
// of the same event and the rest of the pointer's processing in that frame
// go on, so the button beside it still clicks; the fault is logged once.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/data/Reflect.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;

namespace {

class FaultyHandler : public Behaviour,
                      public IPointerEnterHandler,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
 public:
  std::string throwIn;
  void OnPointerEnter(PointerEventData&) override { Fail("OnPointerEnter"); }
  void OnPointerDown(PointerEventData&) override { Fail("OnPointerDown"); }
  void OnPointerUp(PointerEventData&) override { Fail("OnPointerUp"); }
  void OnPointerClick(PointerEventData&) override { Fail("OnPointerClick"); }

 private:
  void Fail(const char* call) const {
    if (throwIn == call) throw std::runtime_error("boom");
  }
};

TypeRegistration<FaultyHandler> faultyHandlerType("FaultyHandler", [](auto& t) { t.template Base<Behaviour>(); });

struct FaultCase {
  const char* call;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.call; }

class PointerHandlerFault : public ui_test::UIFixture, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PointerHandlerFault, CostsOnlyItsOwnCallAndTheButtonBesideItStillClicks) {
  LogCapture log;
  SceneObject* target = MakeImage("Play", canvas, {300, 300}, {200, 100});
  // Before the button, so that it is called first.
  target->AddComponent<FaultyHandler>()->throwIn = GetParam().call;
  auto* button = target->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  for (int i = 0; i < 3; ++i) {
    Press({300, 300});
    EXPECT_TRUE(button->isHovered()) << "press " << i;
    EXPECT_TRUE(button->isPressed()) << "press " << i;
    Release({300, 300});
    Release({900, 900});  // away, so that the next press enters again
    EXPECT_FALSE(button->isHovered()) << "press " << i;
  }
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(log.Count(LogLevel::Error,
                      std::string("Fault in ") + GetParam().call + " of 'Canvas/Play' (FaultyHandler): boom; the game goes on"),
            1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

INSTANTIATE_TEST_SUITE_P(Calls, PointerHandlerFault,
                         ::testing::Values(FaultCase{"OnPointerEnter"}, FaultCase{"OnPointerDown"},
                                           FaultCase{"OnPointerUp"}, FaultCase{"OnPointerClick"}),
                         [](const auto& info) { return std::string(info.param.call); });

}  // namespace
