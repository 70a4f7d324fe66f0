/*
 * Parses JSON by recursive descent in one forward pass, building a nlohmann value and reporting
 * only success or failure. Document reads a single value; Value chooses a reader by the first
 * character, and Object and Array share Items, which calls back into Value for their contents. All
 * of them advance the same cursor, and a false from one is passed straight up, so the first doubt
 * ends the whole parse.
 */
#include "engine/data/PlainJson.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/platform/JsonReader.h"

namespace engine {

namespace {

using nlohmann::json;

// Keeps pointers into the caller's text, which must outlive the reader. The cursor may equal end_,
// so it has to be compared with end_ before it is read.
class Reader {
 public:
  explicit Reader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  bool Document(json& out) {
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    // Anything left after the value is a failure, so "[1] x" is refused.
    return p_ == end_;
  }

 private:
  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool Literal(const char* word, std::size_t length) {
    // The remaining length is tested first, so the view never reaches past the end of the text.
    if (static_cast<std::size_t>(end_ - p_) < length || std::string_view(p_, length) != std::string_view(word, length))
      return false;
    p_ += length;
    return true;
  }

  // Depth counts open brackets: the outermost object or array gets 1, and plain values add
  // nothing.
  bool Value(json& out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return Object(out, depth + 1);
      case '[': return Array(out, depth + 1);
      case '"': {
        std::string s;
        if (!String(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't':
        if (!Literal("true", 4)) return false;
        out = true;
        return true;
      case 'f':
        if (!Literal("false", 5)) return false;
        out = false;
        return true;
      case 'n':
        if (!Literal("null", 4)) return false;
        out = nullptr;
        return true;
      default: return Number(out);
    }
  }

  // Items separated by commas up to `close` (the opening bracket is
  // current); `item` reads one.
  template <class Item>
  bool Items(char close, Item&& item) {
    ++p_;
    SkipSpace();
    // An empty container is accepted only here. After a comma another item is required, so "[1,]"
    // fails when Value meets the closing bracket.
    if (p_ != end_ && *p_ == close) {
      ++p_;
      return true;
    }
    for (;;) {
      SkipSpace();
      if (!item()) return false;
      SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != close) return false;
      ++p_;
      return true;
    }
  }

  bool Object(json& out, int depth) {
    if (depth > JsonReader::kMaxDepth) return false;
    out = json::object();
    auto& members = out.get_ref<json::object_t&>();
    return Items('}', [&] {
      if (p_ == end_ || *p_ != '"') return false;
      std::string key;
      if (!String(key)) return false;
      SkipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      SkipSpace();
      // A repeated key keeps its last value, as the library's reader does.
      return Value(members[std::move(key)], depth);
    });
  }

  bool Array(json& out, int depth) {
    if (depth > JsonReader::kMaxDepth) return false;
    out = json::array();
    auto& items = out.get_ref<json::array_t&>();
    return Items(']', [&] {
      // The slot is added first and filled in place, which avoids copying nested values. The
      // reference to it stays valid because this list grows only between items.
      items.emplace_back();
      return Value(items.back(), depth);
    });
  }

  bool String(std::string& out) {
    ++p_;
    // Marks the start of text not yet copied. Plain characters only move the cursor and are
    // appended in one go at the next escape or the closing quote.
    const char* run = p_;
    for (;;) {
      if (p_ == end_) return false;
      const unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') break;
      // JSON forbids raw control characters in strings, and bytes from 0x80 up would need UTF-8
      // checking. The cast to unsigned matters because plain char may be signed.
      if (c < 0x20 || c >= 0x80) return false;
      if (c != '\\') {
        ++p_;
        continue;
      }
      out.append(run, p_);
      if (++p_ == end_) return false;
      switch (*p_) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return false;  // \u and anything else: the library decides
      }
      // Steps past the escape letter and starts a new run there, so an escaped quote is not taken
      // for the closing one.
      run = ++p_;
    }
    out.append(run, p_);
    ++p_;
    return true;
  }

  static bool Digit(char c) { return c >= '0' && c <= '9'; }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, typed as the library
  // types it: a whole number without sign unsigned, with a sign signed, any
  // other a double; whole numbers past 64 bits are left to the library.
  bool Number(json& out) {
    const char* start = p_;
    bool negative = false;
    if (*p_ == '-') {
      negative = true;
      ++p_;
    }
    if (p_ == end_ || !Digit(*p_)) return false;
    // Nothing may follow a leading zero as a further digit: "012" stops after the 0, and the
    // caller then refuses the 1.
    if (*p_ == '0') ++p_;
    else
      while (p_ != end_ && Digit(*p_)) ++p_;
    bool whole = true;
    if (p_ != end_ && *p_ == '.') {
      whole = false;
      ++p_;
      if (p_ == end_ || !Digit(*p_)) return false;
      while (p_ != end_ && Digit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      // An exponent makes the number a double even when its value is whole, as in "1e3".
      whole = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !Digit(*p_)) return false;
      while (p_ != end_ && Digit(*p_)) ++p_;
    }
    // The text is not NUL-terminated: the number is copied out for the C readers.
    const std::string token(start, p_);
    char* stop = nullptr;
    // The C readers set errno on overflow but do not clear it on success, so an old value would
    // reject a good number.
    errno = 0;
    if (whole) {
      if (negative) {
        const long long v = std::strtoll(token.c_str(), &stop, 10);
        if (errno != 0 || *stop != '\0') return false;
        out = static_cast<json::number_integer_t>(v);
      } else {
        // 18446744073709551615 still fits; one more sets errno and the parse gives up.
        const unsigned long long v = std::strtoull(token.c_str(), &stop, 10);
        if (errno != 0 || *stop != '\0') return false;
        out = static_cast<json::number_unsigned_t>(v);
      }
      return true;
    }
    const double v = std::strtod(token.c_str(), &stop);
    // "1e999" overflows and is refused. The stop test also catches a C locale with a decimal
    // comma, where strtod would end at the point in "1.5".
    if (errno != 0 || *stop != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
  }

  const char* p_;
  const char* end_;
};

}  // namespace

bool PlainJson::TryParse(std::string_view text, json& out) {
  Reader reader(text);
  return reader.Document(out);
}

}  // namespace engine
