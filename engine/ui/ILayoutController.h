#pragma once
// Components that set rectangles from the layout values: groups place their
// children, self-controllers size their own rectangle.
namespace engine {

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// Arranges its children; a rebuild starts at the topmost group of a chain.
class ILayoutGroup : public ILayoutController {};

class ILayoutSelfController : public ILayoutController {};

}  // namespace engine
