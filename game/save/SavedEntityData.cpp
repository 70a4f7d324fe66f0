/*
 * Converts the values of one entity's record between the kinds callers ask for and the JSON text
 * of the save. A value set in this session keeps its kind until the text is written; FromJson
 * brings it back in the reader's kind, an int as a 64-bit integer, a float as a double or, when
 * not finite, as a string. The GetValue specialisations bridge that gap by accepting both sets of
 * kinds. A value they cannot convert ends in SavedValueError, while AppendText and FromJson report
 * bad encoding or shape as a plain std::runtime_error.
 */
#include "game/save/SavedEntityData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/math/NumberText.h"
#include "engine/platform/Utf8.h"

namespace EntitySaveSystem {

namespace {

// Takes the held kind from the value itself, so the message cannot disagree with it. Because it
// never returns, a lambda that promises a bool, int or float may end with this call.
[[noreturn]] void Fail(const std::string& key, const SavedValue& v, const char* wanted, const std::string& why = {}) {
  throw SavedValueError(key, KindName(v), wanted, why);
}

// The non-finite floats have no JSON number; they travel as these strings.
const char* NonFiniteText(double d) {
  // NaN has to be tested first: it compares false with everything, so the sign test below would
  // call it -Infinity.
  if (std::isnan(d)) return "\"NaN\"";
  return d > 0 ? "\"Infinity\"" : "\"-Infinity\"";
}

// Round half to even, as the standard numeric conversion does.
int DoubleToInt(const std::string& key, const SavedValue& v, double d) {
  // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  if (!std::isfinite(d)) Fail(key, v, "int", "not a finite number");
  const double r = std::nearbyint(d);  // the default rounding mode breaks ties to even
  // The range is checked after rounding, since rounding can leave it: 2147483647.4 becomes
  // 2147483647 and passes, 2147483647.5 becomes 2147483648 and fails. A double holds both int
  // limits exactly, and the cast below is undefined outside them.
  if (r < static_cast<double>(std::numeric_limits<int>::min()) || r > static_cast<double>(std::numeric_limits<int>::max()))
    Fail(key, v, "int", "out of the 32-bit range");
  return static_cast<int>(r);
}

// Strips spaces and tabs only, so a line break at either end stays part of the text. The result is
// a view into the caller's characters and lives no longer than they do.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// One lambda per kind of value: a visit names each alternative by its type,
// so reordering the kinds cannot shift what each branch handles.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Deduces the base classes from the lambdas in the braces; their types have no names a caller
// could write out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // Equal lengths also keep the index into b within bounds below.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

const char* KindName(const SavedValue& v) {
  // A nested value keeps only its JSON text, so its first character tells a list from an object.
  return std::visit(Overloaded{[](std::monostate) { return "null"; },
                               [](bool) { return "bool"; },
                               [](int) { return "int"; },
                               [](float) { return "float"; },
                               [](const std::string&) { return "string"; },
                               [](std::int64_t) { return "integer"; },
                               [](double) { return "number"; },
                               [](const NestedValue& n) { return n.json.starts_with('[') ? "list" : "object"; }},
                    v);
}

// The base class is built before the members, so the message is composed while the three strings
// are still whole; only then are they moved. An int under 'hp' gives "key 'hp' holds an int value,
// which cannot be read as ...", and a null is named without an article.
SavedValueError::SavedValueError(std::string key_, std::string held_, std::string wanted_, const std::string& why)
    : std::runtime_error("key '" + key_ + "' holds " +
                         (held_ == "null" ? "null" : (std::string("aeiou").find(held_[0]) != std::string::npos ? "an " : "a ") + held_ + " value") +
                         ", which cannot be read as " + wanted_ + (why.empty() ? "" : " (" + why + ")")),
      key(std::move(key_)),
      held(std::move(held_)),
      wanted(std::move(wanted_)) {}

// Shared with SaveData's writer: a JSON string, or false when `s` is not UTF-8.
bool AppendJsonString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  // The step is left to the body, because one character may take several bytes.
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      const std::size_t n = engine::Utf8SequenceLength(s, i);
      // The opening quote and anything before the bad byte are already in the output, so a caller
      // that gets false has to discard the text; the callers here throw.
      if (n == 0) return false;
      out.append(s.data() + i, n);
      i += n;
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // JSON allows no raw control character inside a string. The ones without a short escape
        // get four hex digits: byte 0x1b splits into 1 and 11 and ends up as 001b after the u.
        if (u < 0x20) {
          out += "\\u00";
          out += kHex[u >> 4];
          out += kHex[u & 15];
        } else {
          out += c;
        }
    }
    ++i;
  }
  out += '"';
  return true;
}

bool SavedEntityData::HasKey(const std::string& key) const { return data.find(key) != data.end(); }

// One search serves both cases: lower_bound finds the key or the place where it belongs, and that
// place is the hint for the insertion. The reference stays good while other keys are added,
// because map nodes do not move.
SavedValue& SavedEntityData::ValueAt(std::string_view key) {
  auto it = data.lower_bound(key);
  if (it == data.end() || it->first != key) it = data.emplace_hint(it, std::string(key), SavedValue{});
  return it->second;
}

// Null stands for a missing key and for a value of another kind alike, so GetSerializedValue falls
// back to its default in both cases. The pointer leads into the record and is valid until that
// value is replaced or removed.
const std::string* SavedEntityData::StringAt(const std::string& key) const {
  auto it = data.find(key);
  if (it == data.end()) return nullptr;
  return std::get_if<std::string>(&it->second);
}

// Numbers count as true unless they are zero. Text has to spell the word in either case, with
// blanks around it allowed: " True " reads as true, while "1" throws. None and nested values land
// in the generic last lambda, which is chosen only when no lambda names the type.
template <>
bool SavedEntityData::GetValue<bool>(const std::string& key, bool _default) const {
  auto it = data.find(key);
  if (it == data.end()) return _default;
  const SavedValue& v = it->second;
  return std::visit(Overloaded{[](bool b) { return b; },
                               [](int i) { return i != 0; },
                               [](float f) { return f != 0.0f; },
                               [](std::int64_t i) { return i != 0; },
                               [](double d) { return d != 0.0; },
                               [&](const std::string& text) -> bool {
                                 std::string_view s = Trim(text);
                                 if (EqualsNoCase(s, "true")) return true;
                                 if (EqualsNoCase(s, "false")) return false;
                                 Fail(key, v, "bool", "the text is neither true nor false");
                               },
                               [&](const auto&) -> bool { Fail(key, v, "bool"); }},
                    v);
}

// The 64-bit branch is the usual one after a reload, since an int set as 5 comes back in that
// kind. A whole number such as 3000000000 throws rather than wrapping.
template <>
int SavedEntityData::GetValue<int>(const std::string& key, int _default) const {
  auto it = data.find(key);
  if (it == data.end()) return _default;
  const SavedValue& v = it->second;
  return std::visit(Overloaded{[](int i) { return i; },
                               [](bool b) { return b ? 1 : 0; },
                               [&](float f) { return DoubleToInt(key, v, f); },
                               [&](double d) { return DoubleToInt(key, v, d); },
                               [&](std::int64_t i) {
                                 if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
                                   Fail(key, v, "int", "out of the 32-bit range");
                                 return static_cast<int>(i);
                               },
                               [&](const std::string& text) -> int {
                                 if (auto parsed = engine::ParseInt(text)) return *parsed;
                                 Fail(key, v, "int", "the text is not a whole number in the 32-bit range");
                               },
                               [&](const auto&) -> int { Fail(key, v, "int"); }},
                    v);
}

// A finite float comes back from the save text as a double and is narrowed here. A non-finite one
// was written as a string, so it comes in through the text branch.
template <>
float SavedEntityData::GetValue<float>(const std::string& key, float _default) const {
  auto it = data.find(key);
  if (it == data.end()) return _default;
  const SavedValue& v = it->second;
  return std::visit(Overloaded{[](float f) { return f; },
                               [](double d) { return static_cast<float>(d); },
                               [](int i) { return static_cast<float>(i); },
                               [](std::int64_t i) { return static_cast<float>(i); },
                               [](bool b) { return b ? 1.0f : 0.0f; },
                               [&](const std::string& text) -> float {
                                 if (auto parsed = engine::ParseFloat(text)) return *parsed;
                                 Fail(key, v, "float", "the text is not a number");
                               },
                               [&](const auto&) -> float { Fail(key, v, "float"); }},
                    v);
}

// None reads as an empty string here, where the bool, int and float versions throw; only a nested
// value is refused.
template <>
std::string SavedEntityData::GetValue<std::string>(const std::string& key, std::string _default) const {
  auto it = data.find(key);
  if (it == data.end()) return _default;
  const SavedValue& v = it->second;
  // The platform's standard text forms: "True"/"False", and the default
  // float text (7 significant digits, "1E+07").
  return std::visit(Overloaded{[](const std::string& s) { return s; },
                               [](std::monostate) { return std::string(); },
                               [](bool b) { return std::string(b ? "True" : "False"); },
                               [](int i) { return std::to_string(i); },
                               [](std::int64_t i) { return std::to_string(i); },
                               [](float f) { return engine::FormatFloat(f); },
                               [&](const NestedValue&) -> std::string { Fail(key, v, "string"); },
                               [](double d) {
                                 // A number read back from text: the shortest text that reads back to
                                 // the same double, its exponent written as the float text writes it.
                                 char buf[32];
                                 auto res = std::to_chars(buf, buf + sizeof buf, d);
                                 std::string text(buf, res.ptr);
                                 // The exponent letter is the only change made: 1e+20 becomes
                                 // 1E+20.
                                 if (auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
                                 return text;
                               }},
                    v);
}

// Lets a literal be the default: the template alone would deduce T as const char*, for which there
// is no specialisation. A null default counts as the empty string.
std::string SavedEntityData::GetValue(const std::string& key, const char* _default) const {
  return GetValue<std::string>(key, std::string(_default ? _default : ""));
}

// Appends in place, so a throw leaves a half-written record in the output and the whole text has
// to be dropped, as ToText does with its local string. Keys come out in map order, so equal
// records give equal text.
void SavedEntityData::AppendText(std::string& out, std::string_view where) const {
  auto fail = [&](const std::string& key, const char* why) {
    throw std::runtime_error("cannot write the save text: " + std::string(where) + ", key '" + key + "': " + why);
  };
  out += "{\"data\":{";
  bool first = true;
  char buf[40];
  // A named reference rather than a structured binding: the lambdas below
  // capture the key, which clang 14 (the fuzz build's compiler) refuses for
  // a binding.
  for (const auto& entry : data) {
    const std::string& key = entry.first;
    const SavedValue& value = entry.second;
    if (!first) out += ',';
    first = false;
    if (!AppendJsonString(out, key)) fail(key, "the key is not UTF-8 text");
    out += ':';
    // Shortest text that reads back to the same value; a point or an
    // exponent keeps a whole-number float a float when read back.
    auto appendReal = [&](auto d) {
      // Has to come before the conversion below, whose output for these values would not be JSON.
      if (!std::isfinite(d)) {
        out += NonFiniteText(d);
        return;
      }
      // The generic parameter keeps a float a float here, so 0.1f is written as 0.1; widened to
      // double first, it would come out with its long tail of extra digits.
      auto res = std::to_chars(buf, buf + sizeof buf, d);
      const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
      out += text;
      // 3 becomes 3.0 and -0 becomes -0.0, while 1e+20 already reads as a real number. Without the
      // suffix FromJson would take 3 for an integer.
      if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
    };
    auto appendWhole = [&](auto i) {
      auto res = std::to_chars(buf, buf + sizeof buf, i);
      out.append(buf, res.ptr);
    };
    std::visit(Overloaded{[&](std::monostate) { out += "null"; },
                          [&](bool b) { out += b ? "true" : "false"; },
                          [&](int i) { appendWhole(i); },
                          [&](std::int64_t i) { appendWhole(i); },
                          [&](float f) { appendReal(f); },
                          [&](double d) { appendReal(d); },
                          [&](const std::string& text) {
                            if (!AppendJsonString(out, text)) fail(key, "the string is not UTF-8 text");
                          },
                          [&](const NestedValue& n) { out += n.json; }},
               value);
  }
  out += "}}";
}

// Unlike GetValue, this does not convert: each value is stored in the kind the parser gave it. A
// single value of an unsupported type rejects the whole record.
SavedEntityData SavedEntityData::FromJson(const nlohmann::json& json, std::string_view where) {
  auto fail = [&](const std::string& what) { throw std::runtime_error(std::string(where) + ": " + what); };
  if (!json.is_object()) fail("a record must be a JSON object");
  SavedEntityData record;
  auto it = json.find("data");
  // A record without data is valid and empty, so each later read of it gives the caller's default.
  if (it == json.end() || it->is_null()) return record;
  if (!it->is_object()) fail("\"data\" must be a JSON object");
  for (const auto& [key, value] : it->items()) {
    SavedValue v;
    switch (value.type()) {
      // The variant starts out as none, so a null needs no assignment; its key is still added, and
      // HasKey finds it.
      case nlohmann::json::value_t::null: break;
      case nlohmann::json::value_t::boolean: v = value.get<bool>(); break;
      case nlohmann::json::value_t::number_integer: v = value.get<std::int64_t>(); break;
      // The parser marks whole numbers without a minus sign as unsigned, so an ordinary 5 takes
      // this branch and becomes a signed 64-bit integer. 9223372036854775807 is the last value
      // kept exactly; the next one up becomes a double.
      case nlohmann::json::value_t::number_unsigned: {
        const auto u = value.get<std::uint64_t>();
        // Beyond the 64-bit signed range the number is kept as a double.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) v = static_cast<double>(u);
        else v = static_cast<std::int64_t>(u);
        break;
      }
      case nlohmann::json::value_t::number_float: v = value.get<double>(); break;
      case nlohmann::json::value_t::string: v = value.get<std::string>(); break;
      case nlohmann::json::value_t::array:
      // Called without an indent, dump gives the one-line form that AppendText can later insert
      // unchanged.
      case nlohmann::json::value_t::object: v = NestedValue{value.dump()}; break;
      default:
        fail("key '" + key + "' holds a " + value.type_name() + ", which a save text cannot hold");
    }
    record.data.emplace(key, std::move(v));
  }
  return record;
}

}  // namespace EntitySaveSystem
