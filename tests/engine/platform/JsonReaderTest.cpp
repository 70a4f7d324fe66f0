// The one JSON reader of every file the game loads: problems as text with
// their place, the nesting limit, and short descriptions of values.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/JsonReader.h"

using engine::JsonReader;
using nlohmann::json;

namespace {

// Nest(2, "1") gives "[[1]]", so depth is the number of lists open at the innermost point.
std::string Nest(int depth, const std::string& inside = "") {
  return std::string(depth, '[') + inside + std::string(depth, ']');
}

struct ParseCase {
  const char* name;
  std::string text;
  std::string problem;  // empty: parses
};

class Parsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parsing, GivesTheProblemWithItsPlaceOrTheValue) {
  // Starts with a value that is not null, so the check below proves that a failed parse clears the
  // output and doesn't merely leave it alone.
  json out = 1;
  EXPECT_EQ(JsonReader::Parse(GetParam().text, out), GetParam().problem);
  if (!GetParam().problem.empty()) EXPECT_TRUE(out.is_null());
}

// Columns count from 1 and point at the byte where reading stopped: in "[1, 1e400]" the number
// covers columns 5 to 9, and column 9 is reported. With one list too many, the first 128 brackets
// are accepted and the one at column 129 is refused. The string case holds 500 brackets, an
// escaped quote and a brace, none of which may count as nesting.
INSTANTIATE_TEST_SUITE_P(
    Cases, Parsing,
    ::testing::Values(
        ParseCase{"Good", R"({"a": [1, 2]})", ""},
        ParseCase{"SyntaxOnTheSecondLine", "{\"a\": 1,\n  }",
                  "line 2, column 3: syntax error while parsing object key - unexpected '}'; expected string literal"},
        ParseCase{"NumberTooLargeForADouble", "[1, 1e400]", "line 1, column 9: number overflow parsing '1e400'"},
        ParseCase{"NotUtf8", "[\"\xff\"]", "line 1, column 3: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; last read: '\"\xff'"},
        ParseCase{"NestedAtTheLimit", Nest(JsonReader::kMaxDepth), ""},
        ParseCase{"NestedOneBeyondTheLimit", Nest(JsonReader::kMaxDepth + 1),
                  "line 1, column 129: lists and objects nest deeper than 128 levels"},
        ParseCase{"BracketsInStringsDoNotNest", Nest(1, "\"" + std::string(500, '[') + "\\\"{\""), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The value is what a message has to mention, and text is the exact wording expected for it.
struct DescribeCase {
  const char* name;
  json value;
  std::string text;
};

class Describing : public ::testing::TestWithParam<DescribeCase> {};

// Numbers, flags and short texts are given as they are, long texts are cut, and lists and objects
// are reduced to their size, so a message stays short whatever the file held.
TEST_P(Describing, SaysWhatTheValueIsWithoutWritingOutALargeOne) {
  EXPECT_EQ(JsonReader::Describe(GetParam().value), GetParam().text);
}

// Text is cut at 40 bytes. In the mixed case the two-byte letter would take bytes 40 and 41, so it
// is left out whole and 39 letters remain before the dots.
INSTANTIATE_TEST_SUITE_P(
    Cases, Describing,
    ::testing::Values(DescribeCase{"Number", json(1e39), "1e+39"}, DescribeCase{"Whole", json(-3), "-3"},
                      DescribeCase{"Flag", json(true), "true"}, DescribeCase{"ShortText", json("hi"), "\"hi\""},
                      DescribeCase{"LongTextIsCut", json(std::string(100, 'x')), "\"" + std::string(40, 'x') + "\"..."},
                      // 39 ASCII bytes then a two-byte letter: the cut keeps whole characters.
                      DescribeCase{"CutKeepsWholeCharacters", json(std::string(39, 'x') + "\xc3\xa9" + "yyyy"),
                                   "\"" + std::string(39, 'x') + "\"..."},
                      DescribeCase{"List", json::array({1, 2, 3}), "a list of 3 items"},
                      DescribeCase{"Object", json::object({{"a", 1}}), "an object of 1 key"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
