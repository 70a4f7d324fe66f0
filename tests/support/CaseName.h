#pragma once
// Names of parameterised test cases made from the values they run, so that a
// test's name says which case it is and reads the same on every machine
// (the default name is an index, and the value printer shows raw bytes).
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/reflect/EnumInfo.h"

namespace testing_support {

// Letters and digits stay; signs, points and other marks become words
// ("1,5" → "1Comma5", "#FF" → "HashFF"); anything else becomes "_". Never empty.
std::string CaseName(std::string_view text);
inline std::string CaseName(const char* text) { return CaseName(std::string_view(text)); }
inline std::string CaseName(const std::string& text) { return CaseName(std::string_view(text)); }
// A number in its default text form: 0.5 → "0p5", -3 → "Minus3", -0 → "Minus0".
std::string CaseName(double value);
std::string CaseName(long long value);
inline std::string CaseName(int value) { return CaseName(static_cast<long long>(value)); }
// Several numbers, joined by "_": {0, -45, 10} → "0_Minus45_10".
std::string CaseName(std::initializer_list<double> values);

// The registered member name of an enumeration value (its number if none).
template <class E>
std::string EnumName(E value) {
  const engine::EnumInfo* info = engine::EnumOf<E>();
  const std::string* name = info ? info->NameOf(static_cast<long long>(value)) : nullptr;
  return name ? CaseName(*name) : CaseName(static_cast<long long>(value));
}

// The generator for case records that carry their own `name`.
struct ByName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return CaseName(std::string_view(info.param.name));
  }
};

}  // namespace testing_support
