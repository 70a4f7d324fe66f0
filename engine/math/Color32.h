#pragma once
// Colour as four bytes, for vertex colours and textures.
#include <cstdint>

#include "engine/math/Color.h"

namespace engine {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
      : r(r_), g(g_), b(b_), a(a_) {}
  // Channels are clamped to 0..1 and rounded to the nearest byte.
  explicit Color32(const Color& c);

  Color ToColor() const;
  bool operator==(const Color32& o) const = default;
};

}  // namespace engine
