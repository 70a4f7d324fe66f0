/*
 * Runs a loop while enabled that waits one period and then asks the generator for a piece, unless
 * too many earlier ones still lie uncollected. Delivered pieces are held by weak-style references
 * and pruned on each count once collected or gone.
 */
#include "game/arcade/GeneratorMachineController.h"

#include "engine/data/Reflect.h"

int GeneratorMachineController::WaitingCount() {
  std::erase_if(waiting, [](const engine::Ref<CollectibleController>& c) { return !c || c->Collected(); });
  return static_cast<int>(waiting.size());
}

void GeneratorMachineController::OnEnable() { producing = StartRoutine(Produce()); }

void GeneratorMachineController::OnDisable() { StopRoutine(producing); }

engine::Routine GeneratorMachineController::Produce() {
  while (true) {
    // The floor keeps a zero or negative period from spinning the loop: a period of 0 waits 0.05
    // seconds.
    co_await engine::WaitForSeconds{period > 0.05f ? period : 0.05f};
    if (!generator || WaitingCount() >= maxWaiting || !(amount.value > 0)) continue;
    // The piece is delivered later, when this machine may already be gone, so the callback tests a
    // Ref instead of using this.
    engine::Ref<GeneratorMachineController> self = this;
    generator->Generate(amount).Then([self](CollectibleController* piece) {
      if (self && piece) self->waiting.push_back(piece);
    });
  }
}

static engine::TypeRegistration<GeneratorMachineController> registration("GeneratorMachineController", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("generator", &GeneratorMachineController::generator);
  t.Field("amount", &GeneratorMachineController::amount);
  t.Field("period", &GeneratorMachineController::period);
  t.Field("maxWaiting", &GeneratorMachineController::maxWaiting);
});
