#pragma once
// Numbers to and from text, never affected by the user's locale (always '.'
// as the decimal point, no digit grouping).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct NumberText {
  // The default display form: at most 7 significant digits, no trailing
  // zeros; exponent form ("1E+07", "1E-05") from 1e7 up and below 1e-4.
  // "NaN", "Infinity", "-Infinity"; negative zero prints as "0".
  static std::string FormatFloat(float value);

  // Exactly `decimals` digits after the point (0..30; 0 prints no point),
  // halves rounded away from zero: 24.5 -> "25", -24.5 -> "-25". The value is
  // rounded as its shortest decimal form, so 2.675 gives "2.68". A result
  // that rounds to zero prints without a sign.
  static std::string FormatFixed(double value, int decimals);

  // Shortest text that reads back to the same float, always with a point or
  // an exponent ("100.0", "0.1", "1e+20"); "inf", "-inf", "nan" otherwise.
  static std::string FormatShortestFloat(float value);

  // Whole text must be a number (surrounding ASCII spaces allowed, leading
  // '+' allowed); nullopt for anything else, including out-of-range values.
  static std::optional<float> ParseFloat(std::string_view text);
  static std::optional<int> ParseInt(std::string_view text);
};

}  // namespace engine

namespace engine {

inline std::string FormatFloat(float value) { return NumberText::FormatFloat(value); }
inline std::string FormatFixed(double value, int decimals) { return NumberText::FormatFixed(value, decimals); }
inline std::string FormatShortestFloat(float value) { return NumberText::FormatShortestFloat(value); }
inline std::optional<float> ParseFloat(std::string_view text) { return NumberText::ParseFloat(text); }
inline std::optional<int> ParseInt(std::string_view text) { return NumberText::ParseInt(text); }

}  // namespace engine
