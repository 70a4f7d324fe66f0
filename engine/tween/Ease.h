#pragma once
// Easing curves: how a tween's progress (0..1 of its duration) maps to the
// share of the change applied. Out-quad is the default of every tween;
// sequences default to linear so that their parts keep their own timing.
namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value at t (t is clamped to 0..1). Back and elastic eases leave
// 0..1 on purpose (they overshoot).
float EaseValue(Ease ease, float t);

}  // namespace engine
