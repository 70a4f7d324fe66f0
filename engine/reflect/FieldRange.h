#pragma once
// The values a numeric field may hold, declared once in the type's
// registration (`t.Field(...).Range(min, max)`). Every number read into the
// field (each item of a list, each part of a vector) is checked: a value
// outside is a content error, so `game check` names it and a load refuses it.
namespace engine {

struct FieldRange {
  double min;
  double max;
  bool Holds(double v) const { return v >= min && v <= max; }
};

}  // namespace engine
