/*
 * Moves shown_ towards the manager's balance in LateUpdate and writes the rounded result to the
 * labels. The state of the count is in elapsed_: negative at rest, otherwise the seconds since it
 * began. Promises handed out by CountUp gather in waiting_, and Settle resolves them together once
 * nothing is left to count or the component is destroyed.
 */
#include "game/core/CoinCounter.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "game/core/CoinManager.h"

void CoinCounter::Start() {
  shown_ = to_ = coinManager ? coinManager->coins : 0;
  Show();
}

engine::Promise<> CoinCounter::CountUp() {
  held_ = false;
  engine::Promise<> arrived;
  waiting_.push_back(arrived);
  // Nothing to count: the step is over at once.
  if (!Counting() && (!coinManager || coinManager->coins == shown_)) Settle();
  return arrived;
}

void CoinCounter::LateUpdate() {
  const float balance = coinManager ? coinManager->coins : shown_;
  if (!held_ && balance != to_) {
    // Starting from the number on display lets a balance that changes in mid-count carry on
    // without a jump.
    from_ = shown_;
    to_ = balance;
    elapsed_ = 0;
    for (auto& label : texts)
      if (label) {
        engine::Transform& t = label->transform();
        engine::TransformTweens::Kill(t, true);
        engine::TransformTweens::Scale(t, 1.15f, 0.1f)->SetLoops(2, engine::LoopType::Yoyo).SetIgnoreTimeScale(true);
      }
  }
  if (Counting()) {
    // The result screens may stop game time, so the count runs on real time.
    elapsed_ += engine::Time::unscaledDeltaTime();
    const float k = duration > 0 ? std::min(1.0f, elapsed_ / duration) : 1.0f;
    // Fast at first and slow at the end: at half the duration k = 0.5 gives 0.75, so a count from
    // 100 to 200 shows 175.
    const float eased = 1 - (1 - k) * (1 - k);
    shown_ = k >= 1 ? to_ : from_ + (to_ - from_) * eased;
    if (k >= 1) elapsed_ = -1;
  }
  Show();
  if (!Counting() && !held_) Settle();
}

void CoinCounter::OnDestroy() { Settle(); }

void CoinCounter::Show() {
  const std::string text = CoinManager::DisplayCoins(std::round(shown_));
  for (auto& label : texts)
    if (label && label->text() != text) label->SetText(text);
}

void CoinCounter::Settle() {
  // Swapped out first, so a CountUp called while these resolve adds to a fresh list and not to the
  // one being walked.
  std::vector<engine::Promise<>> done;
  done.swap(waiting_);
  for (auto& p : done) p.Resolve();
}

static engine::TypeRegistration<CoinCounter> registration("CoinCounter", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Required("coinManager", &CoinCounter::coinManager);
  t.Field("texts", &CoinCounter::texts);
  t.Field("duration", &CoinCounter::duration);
});
