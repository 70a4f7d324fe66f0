#pragma once
// Shows the coin balance the way a player should see money arrive: a change
// counts up (or down) over `duration` seconds with a short pulse of the
// label, never jumping. While held, changes wait; `CountUp` releases them
// and promises the end of the count, so a win can count its reward in after
// its confetti.
#include <vector>

#include "engine/promise/Promise.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

class CoinManager;
namespace engine {
class Text;
}

class CoinCounter : public engine::Behaviour {
 public:
  engine::Ref<CoinManager> coinManager;
  std::vector<engine::Ref<engine::Text>> texts;
  float duration = 0.8f;

  void Start() override;
  void LateUpdate() override;
  // A count cut short by a scene change still ends its step.
  void OnDestroy() override;

  // Keeps the shown number until `CountUp`.
  void Hold() { held_ = true; }
  // Counts to the balance; resolved once the shown number has arrived.
  engine::Promise<> CountUp();
  float Shown() const { return shown_; }
  bool Counting() const { return elapsed_ >= 0; }

 private:
  void Show();
  void Settle();
  float shown_ = 0, from_ = 0, to_ = 0, elapsed_ = -1;
  bool held_ = false;
  std::vector<engine::Promise<>> waiting_;
};
