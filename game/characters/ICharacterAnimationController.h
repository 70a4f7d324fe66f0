#pragma once
// What a character needs of the animation controller on its model: the
// animator it drives (motors set "Speed" on it, states fire its triggers).
namespace engine {
class Animator;
}

class ICharacterAnimationController {
 public:
  virtual ~ICharacterAnimationController() = default;
  virtual engine::Animator* Animator() const = 0;
};
