#pragma once
// Layout rebuilds: a changed element marks its layout root (the topmost of a
// chain of layout groups above it); the layout pass rebuilds each marked
// root once: horizontal inputs (children first), horizontal placement
// (parents first), then the same vertically.
namespace engine {

class RectTransform;

class LayoutRebuilder {
 public:
  static void MarkLayoutForRebuild(RectTransform& rect);
  static void ForceRebuildLayoutImmediate(RectTransform& layoutRoot);
  static void Rebuild(RectTransform& layoutRoot);
};

}  // namespace engine
