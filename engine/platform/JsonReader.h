#pragma once
// Reads the JSON text of every file the game loads (content, preferences,
// saves, recordings). Whatever the JSON library raises (a syntax error, a
// number too large for a double, text that is not UTF-8) comes back as one
// problem with its line and column, never as an exception; so does nesting
// deeper than kMaxDepth, which would otherwise exhaust the stack of code
// that walks the value (loaders, copies, error texts).
#include <cmath>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class JsonReader {
 public:
  // Lists and objects inside one another, counting the outermost. The
  // shipped content nests 15 deep; a scene object costs two levels (the
  // object and its "children" list).
  static constexpr int kMaxDepth = 128;

  // Parses `text` into `out`. Empty on success; otherwise "line L, column C:
  // what", and `out` is null.
  static std::string Parse(std::string_view text, nlohmann::json& out);

  // Whether a JSON number becomes a finite float (rounding to the nearest):
  // below the point halfway between the largest float and 2^128. The
  // largest float as written ("3.4028235e38") is a little above it as a
  // double and still fits.
  static bool FitsFloat(double v) { return std::fabs(v) < 3.4028235677973366e38; }

  // A value for an error text: a number, true/false or null as written, a
  // string quoted up to 40 characters, a list or object by its size. Never
  // the whole of a large value.
  static std::string Describe(const nlohmann::json& value);

  // 1-based line and column of the character before `byte` (the library
  // counts the characters it has read, so its position is one past).
  static std::string Where(std::string_view text, std::size_t byte);
};

}  // namespace engine
