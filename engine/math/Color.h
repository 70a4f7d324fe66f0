/*
 * Plain colour value whose arithmetic works channel by channel, alpha included. The compound
 * operators go through the binary ones, and inequality goes through the tolerant equality, so a
 * change to one carries over to the other.
 */
#pragma once
// Linear RGBA colour with float channels, normally 0..1 (not clamped, so HDR
// values and intermediate sums survive).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  // Opaque by default: Color() is opaque black, unlike clear(), whose alpha is 0.
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // Indices 0, 1 and 2 select r, g and b; every other value selects a, without a range check.
  float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
  float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }

  Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  // Component-wise (tinting).
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Alpha is scaled too: white() * 0.5f has alpha 0.5, so follow with WithAlpha to keep the
  // opacity.
  Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
  Color& operator+=(const Color& o) { return *this = *this + o; }
  Color& operator-=(const Color& o) { return *this = *this - o; }
  Color& operator*=(const Color& o) { return *this = *this * o; }
  Color& operator*=(float s) { return *this = *this * s; }

  // Approximate, like the vectors.
  bool operator==(const Color& o) const;
  bool operator!=(const Color& o) const { return !(*this == o); }

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // The weights add up to 1, so a grey keeps its value, while yellow gives 0.886; alpha plays no
  // part.
  float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  float maxColorComponent() const;

  // t clamped to [0, 1].
  static Color Lerp(const Color& a, const Color& b, float t);
  // t outside 0..1 extrapolates: black to white at 1.5 gives 1.5 in r, g and b.
  static Color LerpUnclamped(const Color& a, const Color& b, float t);

  // "#RRGGBB" or "#RRGGBBAA", hex digits in either case; nullopt otherwise.
  static std::optional<Color> FromHex(std::string_view text);
  // "#RRGGBBAA", upper case, channels clamped to 0..1.
  std::string ToHex() const;
};

inline Color operator*(float s, const Color& c) { return c * s; }

}  // namespace engine
