/*
 * Formats and parses numbers with std::to_chars and std::from_chars, which ignore the locale. The
 * two display formatters split to_chars' scientific output into a digit string and a power of ten,
 * then place the point and zeros as text. The shortest form keeps to_chars' own layout. Both
 * parsers tidy the input first and accept it only when from_chars consumes all of it. Calls share
 * no state.
 */
#include "engine/math/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

// Decimal digits (no leading zeros, at least one) and the power of ten of
// the first digit, read back from to_chars' scientific form "d.ddde+XX".
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// Splits "1.5e-07" into digits "15" and exponent -7; the point is dropped because the exponent
// already fixes its place.
Decimal SplitScientific(std::string_view sci) {
  Decimal d;
  std::size_t e = sci.find('e');
  for (char c : sci.substr(0, e))
    if (c >= '0' && c <= '9') d.digits += c;
  std::string_view exp = sci.substr(e + 1);
  // from_chars accepts a leading '-' but not '+', so "+07" would otherwise leave the exponent at
  // 0.
  if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
  std::from_chars(exp.data(), exp.data() + exp.size(), d.exponent);
  return d;
}

std::string_view Trim(std::string_view s) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Strips surrounding spaces and one leading '+', which from_chars rejects.
std::string_view PrepareNumber(std::string_view s) {
  s = Trim(s);
  // Leaves "+-5" as it is so that from_chars rejects it; stripping the '+' would turn it into a
  // valid -5.
  if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}

}  // namespace

std::string NumberText::FormatFloat(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0f) return "0";

  char buf[32];
  // Precision 6 means seven significant digits. Rounding happens here, before the exponent is
  // read, so a value that rounds up to the next power of ten already has the right exponent.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 6);
  Decimal d = SplitScientific(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();

  std::string out = value < 0 ? "-" : "";
  if (d.exponent > -5 && d.exponent < 7) {
    if (d.exponent >= 0) {
      // 1500 has digits "15" and exponent 3, so four integer digits are due and two zeros are
      // appended.
      std::size_t intDigits = static_cast<std::size_t>(d.exponent) + 1;
      if (d.digits.size() <= intDigits) {
        out += d.digits;
        out.append(intDigits - d.digits.size(), '0');
      } else {
        out += d.digits.substr(0, intDigits);
        out += '.';
        out += d.digits.substr(intDigits);
      }
    } else {
      out += "0.";
      // 0.00015 has digits "15" and exponent -4, so three zeros go between the point and the
      // digits.
      out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
      out += d.digits;
    }
    return out;
  }
  out += d.digits[0];
  if (d.digits.size() > 1) {
    out += '.';
    out += d.digits.substr(1);
  }
  out += d.exponent < 0 ? "E-" : "E+";
  int absExp = std::abs(d.exponent);
  if (absExp < 10) out += '0';
  out += std::to_string(absExp);
  return out;
}

std::string NumberText::FormatFixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  decimals = std::clamp(decimals, 0, 30);

  char buf[64];
  // Without a precision, to_chars gives the shortest digits that read back to the same double,
  // which is the decimal form the rounding below works on.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  Decimal d = SplitScientific(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));

  // Lay the digits out as integer and fraction parts, then round the
  // fraction to `decimals` digits on the decimal text itself.
  std::string intPart, fracPart;
  int pointPos = d.exponent + 1;  // digits before the decimal point
  if (pointPos <= 0) {
    intPart = "0";
    // 0.05 has digits "5" and exponent -2, so pointPos is -1 and the fraction becomes "05".
    fracPart = std::string(static_cast<std::size_t>(-pointPos), '0') + d.digits;
  } else if (static_cast<std::size_t>(pointPos) >= d.digits.size()) {
    intPart = d.digits + std::string(static_cast<std::size_t>(pointPos) - d.digits.size(), '0');
  } else {
    intPart = d.digits.substr(0, static_cast<std::size_t>(pointPos));
    fracPart = d.digits.substr(static_cast<std::size_t>(pointPos));
  }

  bool roundUp = false;
  if (fracPart.size() > static_cast<std::size_t>(decimals)) {
    // The first dropped digit settles it: '5' or more means the dropped tail is at least half a
    // unit.
    roundUp = fracPart[static_cast<std::size_t>(decimals)] >= '5';
    fracPart.resize(static_cast<std::size_t>(decimals));
  }
  fracPart.append(static_cast<std::size_t>(decimals) - fracPart.size(), '0');

  std::string all = intPart + fracPart;
  if (roundUp) {
    // Carries through trailing nines from the right. 9.99 to one decimal starts as "99", becomes
    // "00" and then gains a leading '1', giving "100" and so "10.0".
    std::size_t i = all.size();
    while (i > 0) {
      --i;
      if (all[i] == '9') {
        all[i] = '0';
      } else {
        ++all[i];
        break;
      }
      if (i == 0) all.insert(all.begin(), '1');
    }
  }

  // Measured from the end, because a carry may have made the integer part one digit longer.
  std::size_t intLen = all.size() - static_cast<std::size_t>(decimals);
  std::string out(all, 0, intLen);
  if (decimals > 0) {
    out += '.';
    out.append(all, intLen, std::string::npos);
  }
  // Tested on the rounded digits, so -0.004 to two decimals prints "0.00".
  bool isZero = all.find_first_not_of('0') == std::string::npos;
  if (value < 0 && !isZero) out.insert(out.begin(), '-');
  return out;
}

std::string NumberText::FormatShortestFloat(float value) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  std::string out(buf, static_cast<std::size_t>(res.ptr - buf));
  // to_chars may write a whole number as plain "100"; the finite test keeps ".0" off "inf" and
  // "nan".
  if (std::isfinite(value) && out.find_first_of(".e") == std::string::npos) out += ".0";
  return out;
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
  text = PrepareNumber(text);
  if (text.empty()) return std::nullopt;
  float v = 0.0f;
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  // The pointer test rejects trailing text such as "12px", the error code a value out of range.
  // from_chars also reads "inf" and "nan", so the result can be non-finite.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<int> NumberText::ParseInt(std::string_view text) {
  text = PrepareNumber(text);
  if (text.empty()) return std::nullopt;
  int v = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  // "1.5" fails here because integer parsing stops at the point.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace engine
