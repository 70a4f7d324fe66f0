/*
 * Turns values into test names made only of letters, digits and underscores, the characters gtest
 * accepts. Numbers are first made into text and then go through the text overload, which spells
 * out signs and marks; a list joins the names of its numbers.
 */
#include "tests/support/CaseName.h"

#include <cctype>
#include <cmath>

#include "engine/math/NumberText.h"

namespace testing_support {

std::string CaseName(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      out += c;
    } else if (c == '-') {
      out += "Minus";
    } else if (c == '+') {
      out += "Plus";
    } else if (c == '#') {
      out += "Hash";
    } else if (c == ',') {
      out += "Comma";
    } else if (c == ' ') {
      out += "Space";
    } else {
      out += '_';
    }
  }
  return out.empty() ? "Empty" : out;
}

std::string CaseName(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "MinusInfinity";
  // -0.0 == 0 is true, so only the sign bit tells the two zeros apart.
  if (value == 0) return std::signbit(value) ? "Minus0" : "0";
  std::string text = engine::FormatFloat(static_cast<float>(value));
  // Done before the text overload, which would turn the point into "_": -1.5 becomes "-1p5", then
  // "Minus1p5".
  for (char& c : text) {
    if (c == '.') c = 'p';
  }
  return CaseName(std::string_view(text));
}

std::string CaseName(long long value) { return CaseName(std::string_view(std::to_string(value))); }

std::string CaseName(std::initializer_list<double> values) {
  std::string out;
  for (double v : values) {
    if (!out.empty()) out += '_';
    out += CaseName(v);
  }
  return out;
}

}  // namespace testing_support
