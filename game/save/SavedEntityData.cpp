#include "game/save/SavedEntityData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/math/NumberText.h"

namespace EntitySaveSystem {

namespace {

const char* KindName(const SavedValue& v) {
  switch (v.index()) {
    case 0: return "none";
    case 1: return "bool";
    case 2: return "int";
    case 3: return "float";
    case 4: return "string";
    case 5: return "64-bit integer";
    default: return "double";
  }
}

[[noreturn]] void Fail(const std::string& key, const SavedValue& v, const char* wanted, const std::string& why = {}) {
  std::string text = "save key '" + key + "': cannot read a " + KindName(v) + " value as " + wanted;
  if (!why.empty()) text += " (" + why + ")";
  throw std::runtime_error(text);
}

// Round half to even, as the standard numeric conversion does.
int DoubleToInt(const std::string& key, const SavedValue& v, double d) {
  if (!std::isfinite(d)) Fail(key, v, "int", "not a finite number");
  const double r = std::nearbyint(d);  // the default rounding mode breaks ties to even
  if (r < static_cast<double>(std::numeric_limits<int>::min()) || r > static_cast<double>(std::numeric_limits<int>::max()))
    Fail(key, v, "int", "out of the 32-bit range");
  return static_cast<int>(r);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Checks one UTF-8 sequence starting at s[i]; returns its length or 0.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  std::size_t n;
  std::uint32_t cp;
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) { n = 2; cp = c & 0x1F; }
  else if ((c & 0xF0) == 0xE0) { n = 3; cp = c & 0x0F; }
  else if ((c & 0xF8) == 0xF0) { n = 4; cp = c & 0x07; }
  else return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (d & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  static constexpr std::uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

// Shared with SaveData's writer: a JSON string, or false when `s` is not UTF-8.
bool AppendJsonString(std::string& out, std::string_view s) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      const std::size_t n = Utf8Length(s, i);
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

SavedValue& SavedEntityData::ValueAt(std::string_view key) {
  auto it = data.lower_bound(key);
  if (it == data.end() || it->first != key) it = data.emplace_hint(it, std::string(key), SavedValue{});
  return it->second;
}

const std::string* SavedEntityData::StringAt(const std::string& key) const {
  auto it = data.find(key);
  if (it == data.end()) return nullptr;
  return std::get_if<std::string>(&it->second);
}

template <>
bool SavedEntityData::GetValue<bool>(const std::string& key, bool _default) const {
  auto it = data.find(key);
  if (it == data.end()) return _default;
  const SavedValue& v = it->second;
  switch (v.index()) {
    case 1: return std::get<bool>(v);
    case 2: return std::get<int>(v) != 0;
    case 3: return std::get<float>(v) != 0.0f;
    case 5: return std::get<std::int64_t>(v) != 0;
    case 6: return std::get<double>(v) != 0.0;
    case 4: {
      std::string_view s = Trim(std::get<std::string>(v));
      if (EqualsNoCase(s, "true")) return true;
      if (EqualsNoCase(s, "false")) return false;
      Fail(key, v, "bool", "the text is neither true nor false");
    }
    default: Fail(key, v, "bool");
  }
}

template <>
int SavedEntityData::GetValue<int>(const std::string& key, int _default) const {
  auto it = data.find(key);
  if (it == data.end()) return _default;
  const SavedValue& v = it->second;
  switch (v.index()) {
    case 2: return std::get<int>(v);
    case 1: return std::get<bool>(v) ? 1 : 0;
    case 3: return DoubleToInt(key, v, std::get<float>(v));
    case 6: return DoubleToInt(key, v, std::get<double>(v));
    case 5: {
      const std::int64_t i = std::get<std::int64_t>(v);
      if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        Fail(key, v, "int", "out of the 32-bit range");
      return static_cast<int>(i);
    }
    case 4: {
      if (auto parsed = engine::ParseInt(std::get<std::string>(v))) return *parsed;
      Fail(key, v, "int", "the text is not a whole number in the 32-bit range");
    }
    default: Fail(key, v, "int");
  }
}

template <>
float SavedEntityData::GetValue<float>(const std::string& key, float _default) const {
  auto it = data.find(key);
  if (it == data.end()) return _default;
  const SavedValue& v = it->second;
  switch (v.index()) {
    case 3: return std::get<float>(v);
    case 6: return static_cast<float>(std::get<double>(v));
    case 2: return static_cast<float>(std::get<int>(v));
    case 5: return static_cast<float>(std::get<std::int64_t>(v));
    case 1: return std::get<bool>(v) ? 1.0f : 0.0f;
    case 4: {
      if (auto parsed = engine::ParseFloat(std::get<std::string>(v))) return *parsed;
      Fail(key, v, "float", "the text is not a number");
    }
    default: Fail(key, v, "float");
  }
}

template <>
std::string SavedEntityData::GetValue<std::string>(const std::string& key, std::string _default) const {
  auto it = data.find(key);
  if (it == data.end()) return _default;
  const SavedValue& v = it->second;
  switch (v.index()) {
    case 4: return std::get<std::string>(v);
    case 0: return {};
    // The platform's standard text forms: "True"/"False", and the default
    // float text (7 significant digits, "1E+07").
    case 1: return std::get<bool>(v) ? "True" : "False";
    case 2: return std::to_string(std::get<int>(v));
    case 5: return std::to_string(std::get<std::int64_t>(v));
    case 3: return engine::FormatFloat(std::get<float>(v));
    default: {
      // A number read back from text: the shortest text that reads back to
      // the same double, its exponent written as the float text writes it.
      char buf[32];
      auto res = std::to_chars(buf, buf + sizeof buf, std::get<double>(v));
      std::string text(buf, res.ptr);
      if (auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
      return text;
    }
  }
}

std::string SavedEntityData::GetValue(const std::string& key, const char* _default) const {
  return GetValue<std::string>(key, std::string(_default ? _default : ""));
}

void SavedEntityData::AppendText(std::string& out, std::string_view where) const {
  auto fail = [&](const std::string& key, const char* why) {
    throw std::runtime_error("cannot write the save text: " + std::string(where) + ", key '" + key + "': " + why);
  };
  out += "{\"data\":{";
  bool first = true;
  char buf[40];
  for (const auto& [key, value] : data) {
    if (!first) out += ',';
    first = false;
    if (!AppendJsonString(out, key)) fail(key, "the key is not UTF-8 text");
    out += ':';
    switch (value.index()) {
      case 0: out += "null"; break;
      case 1: out += std::get<bool>(value) ? "true" : "false"; break;
      case 2: {
        auto res = std::to_chars(buf, buf + sizeof buf, std::get<int>(value));
        out.append(buf, res.ptr);
        break;
      }
      case 5: {
        auto res = std::to_chars(buf, buf + sizeof buf, std::get<std::int64_t>(value));
        out.append(buf, res.ptr);
        break;
      }
      case 3:
      case 6: {
        // Shortest text that reads back to the same value; a point or an
        // exponent keeps a whole-number float a float when read back.
        const bool isFloat = value.index() == 3;
        const double d = isFloat ? std::get<float>(value) : std::get<double>(value);
        if (!std::isfinite(d)) fail(key, "a float that is NaN or infinite has no JSON form");
        auto res = isFloat ? std::to_chars(buf, buf + sizeof buf, std::get<float>(value))
                           : std::to_chars(buf, buf + sizeof buf, std::get<double>(value));
        const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
        out += text;
        if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
        break;
      }
      case 4:
        if (!AppendJsonString(out, std::get<std::string>(value))) fail(key, "the string is not UTF-8 text");
        break;
    }
  }
  out += "}}";
}

SavedEntityData SavedEntityData::FromJson(const nlohmann::json& json, std::string_view where) {
  auto fail = [&](const std::string& what) { throw std::runtime_error(std::string(where) + ": " + what); };
  if (!json.is_object()) fail("a record must be a JSON object");
  SavedEntityData record;
  auto it = json.find("data");
  if (it == json.end() || it->is_null()) return record;
  if (!it->is_object()) fail("\"data\" must be a JSON object");
  for (const auto& [key, value] : it->items()) {
    SavedValue v;
    switch (value.type()) {
      case nlohmann::json::value_t::null: break;
      case nlohmann::json::value_t::boolean: v = value.get<bool>(); break;
      case nlohmann::json::value_t::number_integer: v = value.get<std::int64_t>(); break;
      case nlohmann::json::value_t::number_unsigned: {
        const auto u = value.get<std::uint64_t>();
        // Beyond the 64-bit signed range the number is kept as a double.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) v = static_cast<double>(u);
        else v = static_cast<std::int64_t>(u);
        break;
      }
      case nlohmann::json::value_t::number_float: v = value.get<double>(); break;
      case nlohmann::json::value_t::string: v = value.get<std::string>(); break;
      default:
        fail("key '" + key + "' holds a " + value.type_name() + "; only bool, number, string and null values can be saved");
    }
    record.data.emplace(key, std::move(v));
  }
  return record;
}

}  // namespace EntitySaveSystem
