// The quick reader of content files: the same tree as the library's reader,
// number kinds included, and the library's own error for anything else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/data/PlainJson.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Application.h"
#include "engine/platform/JsonReader.h"

using engine::JsonReader;
using engine::PlainJson;
using nlohmann::json;

namespace {

// json's own == calls 1 and 1u equal; the codecs do not (a signed whole number is read differently).
::testing::AssertionResult SameTree(const json& a, const json& b, const std::string& at = "") {
  // Checking type() first is what catches a number of another kind. The != further down then
  // compares two values of one kind.
  if (a.type() != b.type()) return ::testing::AssertionFailure() << "kinds differ at " << at;
  if (a.is_object()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ at " << at;
    for (auto it = a.begin(); it != a.end(); ++it) {
      // The sizes are equal here, so finding the keys of a in b is enough: b has no room for an
      // extra one. The check must also come before b[it.key()], because operator[] on a const json
      // may not be given a missing key.
      if (!b.contains(it.key())) return ::testing::AssertionFailure() << "no key " << it.key() << " at " << at;
      // The path grows by one step per level, so a difference in the second element of {"a": {"b":
      // [1, 2]}} is reported at /a/b/1.
      if (auto r = SameTree(it.value(), b[it.key()], at + "/" + it.key()); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ at " << at;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (auto r = SameTree(a[i], b[i], at + "/" + std::to_string(i)); !r) return r;
    return ::testing::AssertionSuccess();
  }
  if (a != b) return ::testing::AssertionFailure() << a.dump() << " != " << b.dump() << " at " << at;
  return ::testing::AssertionSuccess();
}

// A false plain does not mean bad JSON. UnicodeEscape is valid text that the quick reader
// declines, while TrailingComma is an error to the library as well.
struct TextCase {
  const char* name;
  std::string text;
  bool plain;  // whether the quick reader takes it
};

class PlainJsonText : public ::testing::TestWithParam<TextCase> {};

// One text goes through three routes: the quick reader, the library's reader and the content
// loader. The library's result is the measure for the other two.
TEST_P(PlainJsonText, ReadsAsTheLibraryReadsOrLeavesItToTheLibrary) {
  const TextCase& c = GetParam();
  json quick;
  EXPECT_EQ(PlainJson::TryParse(c.text, quick), c.plain);
  json library;
  const std::string problem = JsonReader::Parse(c.text, library);
  if (c.plain) {
    // The quick reader may take a text only if the library accepts it too. Without a library tree
    // there is nothing to compare, so the test stops here.
    ASSERT_EQ(problem, "");
    EXPECT_TRUE(SameTree(quick, library));
  }
  // What a content load gives, whichever reader took it.
  json loaded;
  engine::LoadErrors errors;
  const bool ok = engine::SceneLoader::ReadJsonText(c.text, "x.json", loaded, errors);
  // Success depends on the library's verdict and not on plain, so a text that the quick reader
  // declines must still load if the library can read it.
  EXPECT_EQ(ok, problem.empty());
  if (ok) {
    EXPECT_TRUE(SameTree(loaded, library));
  } else {
    // This is an ASSERT because the next line reads errors[0].
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].message, "malformed JSON at " + problem);
  }
}

// Nested(2) gives "[[]]". The two depth cases sit on either side of the limit: kMaxDepth brackets
// are taken and one more is declined.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// The whole-number cases stand at the edges of 64 bits: 18446744073709551615 is 2^64 - 1 and
// -9223372036854775808 is -2^63. One step beyond either is declined by the quick reader. The name
// of a case becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlainJsonText,
    ::testing::Values(
        TextCase{"Objects", R"( {"a": {"b": [1, 2, {}], "c": []}, "d": "e"} )", true},
        TextCase{"RepeatedKeyKeepsTheLast", R"({"a": 1, "a": 2})", true},
        TextCase{"WholeNumbersKeepTheirKinds", "[0, -0, 7, -7, 18446744073709551615, -9223372036854775808]", true},
        TextCase{"Fractions", "[1.5, -2.25, 1e3, 1E+2, 2e-3, 0.1]", true},
        TextCase{"Literals", "[true, false, null]", true},
        TextCase{"Escapes", R"(["q\" b\\ s\/ \b\f\n\r\t"])", true},
        TextCase{"AtTheDepthLimit", Nested(JsonReader::kMaxDepth), true},
        TextCase{"PastTheDepthLimit", Nested(JsonReader::kMaxDepth + 1), false},
        TextCase{"WholeNumberPast64Bits", "[18446744073709551616, -9223372036854775809]", false},
        TextCase{"Overflow", "[1e400]", false},
        TextCase{"Underflow", "[1e-400]", false},
        TextCase{"UnicodeEscape", R"(["\u00e9"])", false},
        TextCase{"BytePastAscii", "[\"\xc3\xa9\"]", false},
        TextCase{"BadUtf8", "[\"\xc3\"]", false},
        TextCase{"LeadingZero", "[01]", false},
        TextCase{"TrailingComma", "[1,]", false},
        TextCase{"MissingColon", R"({"a" 1})", false},
        TextCase{"CutLiteral", "[tru]", false},
        TextCase{"UnendedString", R"(["abc)", false},
        TextCase{"ControlCharacterInString", "[\"a\tb\"]", false},
        TextCase{"TextAfterTheValue", "[1] x", false},
        TextCase{"Empty", "", false},
        TextCase{"BareFraction", "[.5]", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Every shipped content file reads to the library's tree, by the quick path.
TEST(PlainJsonContent, EveryShippedFileReadsQuicklyToTheLibrarysTree) {
  namespace fs = std::filesystem;
  int files = 0;
  for (auto& e : fs::recursive_directory_iterator(engine::Application::assetsPath())) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    // Binary mode hands both readers the bytes as they are on disk, with no line-end translation
    // on the way.
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    json quick, library;
    // A file that the library refuses ends the test here, since it leaves no tree to compare with.
    // The EXPECT checks below let the walk go on to the next file.
    ASSERT_EQ(JsonReader::Parse(text.str(), library), "") << e.path();
    EXPECT_TRUE(PlainJson::TryParse(text.str(), quick)) << e.path();
    EXPECT_TRUE(SameTree(quick, library)) << e.path();
    ++files;
  }
  // Without this count, a folder with no content files would pass with nothing compared.
  EXPECT_GT(files, 0);
}

}  // namespace
