/*
 * Comparison, blending and hex text for Color; both hex directions map a channel of 0..1 to a byte
 * of 0..255.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

bool Color::operator==(const Color& o) const {
  float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
  // Squared distance over all four channels, so colours less than about 0.00001 apart are equal;
  // one byte step, 1/255, is not.
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

float Color::maxColorComponent() const { return std::max({r, g, b}); }

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  // Alpha starts at 1 for the seven-character form: "#FF8000" gives 1, 128/255, 0 and 1.
  float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (std::size_t i = 0; (1 + 2 * i) < text.size(); ++i) {
    int hi = HexDigit(text[1 + 2 * i]);
    int lo = HexDigit(text[2 + 2 * i]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::string Color::ToHex() const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "#";
  for (float c : {r, g, b, a}) {
    // Clamped first, so v stays within 0..255 and both digit lookups stay in range; 0.5 gives
    // 127.5, rounded to 128, or "80".
    int v = static_cast<int>(std::lround(Mathf::Clamp01(c) * 255.0f));
    out += kDigits[v >> 4];
    out += kDigits[v & 15];
  }
  return out;
}

}  // namespace engine
