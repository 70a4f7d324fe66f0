#pragma once
// A quick reader for the plain JSON that content files are made of: ASCII
// text, no \u escapes. The library's reader keeps the text of every token
// and counts lines as it goes, for error messages; content that is well
// formed needs neither, and the sceneries run to hundreds of kilobytes.
//
// Anything it is not sure of (a byte past ASCII, a \u escape, a number out
// of range, nesting past JsonReader::kMaxDepth, any syntax error) returns
// false and leaves `out` unspecified: the caller then reads the text with
// JsonReader, which gives the same value or the exact error.
#include <nlohmann/json.hpp>
#include <string_view>

namespace engine {

class PlainJson {
 public:
  static bool TryParse(std::string_view text, nlohmann::json& out);
};

}  // namespace engine
