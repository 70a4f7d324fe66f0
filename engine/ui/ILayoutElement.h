#pragma once
// What an element tells the layout about its size. Values below 0 mean "no
// opinion"; among several elements on one rectangle the highest priority wins.
namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  // Called by the layout pass before the values are read, children first.
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

}  // namespace engine
