/*
 * Checks the keyed values of one entity's record and the JSON text of a whole save tree. Values go
 * in through SetValue or straight into data, out through ToText, back through FromText, and are
 * read by GetValue, which converts to the type of the default it is given. The kind may change on
 * the way, since the reader yields 64-bit integers and doubles where ints and floats were set.
 * Most checks are tables of cases run by one parameterized body. Failure cases also check the
 * message, which has to lead a reader to the bad key, entity or position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "game/save/SaveData.h"
#include "game/save/SavedEntityData.h"

using EntitySaveSystem::SaveData;
using EntitySaveSystem::SavedEntityData;
using EntitySaveSystem::SavedValue;

namespace {

// Assigns to data directly, so the record holds exactly the alternative the case names and no
// SetValue overload has a say in it.
SavedEntityData With(SavedValue v) {
  SavedEntityData r;
  r.data["k"] = std::move(v);
  return r;
}

// What GetValue gives for each stored kind; nullopt marks an error.
struct Conversion {
  const char* name;
  SavedValue stored;
  std::optional<bool> asBool;
  std::optional<int> asInt;
  std::optional<float> asFloat;
  // Unlike the three above, a nullopt here skips the string check instead of expecting a throw.
  // Every row below gives a string.
  std::optional<std::string> asString;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of its
// type. It makes a failure show the case name rather than a dump of the struct's bytes.
void PrintTo(const Conversion& c, std::ostream* os) { *os << c.name; }

class GetValueConversion : public ::testing::TestWithParam<Conversion> {};

// The type of the default picks the conversion. Each default differs from the expected result (the
// negated bool, -12345, -1.5), so a GetValue that just handed back its default would fail.
TEST_P(GetValueConversion, ConvertsOrFails) {
  const Conversion& c = GetParam();
  const SavedEntityData r = With(c.stored);
  if (c.asBool) {
    EXPECT_EQ(r.GetValue("k", !*c.asBool), *c.asBool);
  } else {
    EXPECT_THROW(r.GetValue("k", false), std::runtime_error);
  }
  if (c.asInt) {
    EXPECT_EQ(r.GetValue("k", -12345), *c.asInt);
  } else {
    EXPECT_THROW(r.GetValue("k", 0), std::runtime_error);
  }
  if (c.asFloat) {
    EXPECT_EQ(r.GetValue("k", -1.5f), *c.asFloat);
  } else {
    EXPECT_THROW(r.GetValue("k", 0.0f), std::runtime_error);
  }
  if (c.asString) {
    EXPECT_EQ(r.GetValue<std::string>("k", "default"), *c.asString);
  }
}

// Halves round to the even neighbour when read as int: 2.5 gives 2, 3.5 gives 4 and -0.5 gives 0.
// A number that does not fit an int, such as 1 << 40 or 3e10, throws instead of wrapping. Floats
// become text with seven significant digits, so a third is 0.3333333 and 1e7 is 1E+07. Number text
// may have spaces round it, yet a string read returns them untouched. "1.25" is no int, and "True"
// reads as a bool but not as a number.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GetValueConversion,
    ::testing::Values(
        Conversion{"IntSet", 7, true, 7, 7.0f, "7"},
        Conversion{"ZeroInt", 0, false, 0, 0.0f, "0"},
        Conversion{"FloatSet", 2.5f, true, 2, 2.5f, "2.5"},
        Conversion{"FloatTieRoundsUpToEven", 3.5f, true, 4, 3.5f, "3.5"},
        Conversion{"BoolSet", true, true, 1, 1.0f, "True"},
        Conversion{"FalseSet", false, false, 0, 0.0f, "False"},
        Conversion{"FloatWithManyDigits", 1.0f / 3, true, 0, 1.0f / 3, "0.3333333"},
        Conversion{"BigFloat", 1e7f, true, 10000000, 1e7f, "1E+07"},
        Conversion{"ReadInteger", std::int64_t{42}, true, 42, 42.0f, "42"},
        Conversion{"ReadIntegerTooBig", std::int64_t{1} << 40, true, std::nullopt, 1099511627776.0f, "1099511627776"},
        Conversion{"ReadDoubleTieRoundsDownToEven", 2.5, true, 2, 2.5f, "2.5"},
        Conversion{"ReadDoubleNegativeTie", -0.5, true, 0, -0.5f, "-0.5"},
        Conversion{"ReadDoubleNearestFloat", 0.1, true, 0, 0.1f, "0.1"},
        Conversion{"ReadDoubleTooBigForInt", 3e10, true, std::nullopt, 3e10f, "3E+10"},
        Conversion{"NumberText", std::string(" 12 "), std::nullopt, 12, 12.0f, " 12 "},
        Conversion{"FloatText", std::string("1.25"), std::nullopt, std::nullopt, 1.25f, "1.25"},
        Conversion{"BoolText", std::string("True"), true, std::nullopt, std::nullopt, "True"},
        Conversion{"None", std::monostate{}, std::nullopt, std::nullopt, std::nullopt, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// HasKey is asked last because a lookup that inserted the missing key would still return the right
// defaults, and would then leave stray keys in the next save.
TEST(SavedEntityData, MissingKeyGivesTheDefaultAndAddsNothing) {
  SavedEntityData r;
  EXPECT_EQ(r.GetValue("gone", 5), 5);
  EXPECT_EQ(r.GetValue("gone", "text"), "text");
  EXPECT_FALSE(r.HasKey("gone"));
}

TEST(SavedEntityData, SetValueReplacesAnyEarlierKind) {
  SavedEntityData r;
  r.SetValue("k", 1.5f);
  r.SetValue("k", 3);
  EXPECT_EQ(r.GetValue("k", 0), 3);
  // GetValue alone would not show the change of kind, since a float 3 also reads as the int 3; the
  // held alternative has to be looked at.
  EXPECT_TRUE(std::holds_alternative<int>(r.data["k"]));
  r.SetValue("k", "word");
  EXPECT_EQ(r.GetValue("k", "x"), "word");
}

// A save writes every key again; a value that looks equal to the one held
// (0 and -0) must still replace it.
struct Overwrite {
  const char* name;
  // Both functions run on the same record in turn, so the second one meets the value the first one
  // left.
  std::function<void(SavedEntityData&)> first;
  std::function<void(SavedEntityData&)> second;
  // The text expected for the value alone; the test adds the tree round it.
  const char* json;
};
void PrintTo(const Overwrite& c, std::ostream* os) { *os << c.name; }

class SetValueOverAHeldValue : public ::testing::TestWithParam<Overwrite> {};

// Compares the written text, not the values: 0.0f == -0.0f is true and NaN equals nothing, itself
// included, so == could not judge these cases. The text does tell "-0.0" from "0.0".
TEST_P(SetValueOverAHeldValue, LeavesTheNewValue) {
  SaveData tree;
  SavedEntityData& r = tree.entities["e"];
  GetParam().first(r);
  GetParam().second(r);
  EXPECT_EQ(tree.ToText(), std::string(R"({"entities":{"e":{"data":{"k":)") + GetParam().json + "}}}}");
}

// These pairs would catch a SetValue that skips the write when old and new seem equal. The int 3
// over the float 3.0 must change the text from 3.0 to 3, and "ac" over "ab" differs although the
// length does not.
INSTANTIATE_TEST_SUITE_P(
    Values, SetValueOverAHeldValue,
    ::testing::Values(
        Overwrite{"NegativeZeroOverZero", [](auto& r) { r.SetValue("k", 0.0f); }, [](auto& r) { r.SetValue("k", -0.0f); }, "-0.0"},
        Overwrite{"ZeroOverNegativeZero", [](auto& r) { r.SetValue("k", -0.0f); }, [](auto& r) { r.SetValue("k", 0.0f); }, "0.0"},
        Overwrite{"SameFloat", [](auto& r) { r.SetValue("k", 2.5f); }, [](auto& r) { r.SetValue("k", 2.5f); }, "2.5"},
        Overwrite{"NaNOverNaN", [](auto& r) { r.SetValue("k", std::nanf("")); }, [](auto& r) { r.SetValue("k", std::nanf("")); }, R"("NaN")"},
        Overwrite{"IntOverEqualFloat", [](auto& r) { r.SetValue("k", 3.0f); }, [](auto& r) { r.SetValue("k", 3); }, "3"},
        Overwrite{"OtherStringOfTheSameLength", [](auto& r) { r.SetValue("k", "ab"); }, [](auto& r) { r.SetValue("k", "ac"); }, R"("ac")"},
        Overwrite{"SameString", [](auto& r) { r.SetValue("k", "ab"); }, [](auto& r) { r.SetValue("k", std::string("ab")); }, R"("ab")"},
        Overwrite{"FalseOverTrue", [](auto& r) { r.SetValue("k", true); }, [](auto& r) { r.SetValue("k", false); }, "false"}),
    [](const auto& info) { return std::string(info.param.name); });

// None cannot be read as a float, so the read throws. A record can hold many keys, and the message
// has to say which one failed.
TEST(SavedEntityData, ConversionErrorNamesTheKey) {
  SavedEntityData r;
  r.data["coins_amount"] = std::monostate{};
  try {
    r.GetValue("coins_amount", 0.0f);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("coins_amount"), std::string::npos) << e.what();
  }
}

// The defaults are neither zero nor the fallbacks used in the tests, so a default-constructed
// Point can be told from both.
struct Point {
  int x = 1;
  int y = 2;
};
// nlohmann::json finds this pair by argument-dependent lookup, so both functions have to stay in
// Point's namespace.
void to_json(nlohmann::json& j, const Point& p) { j = {{"x", p.x}, {"y", p.y}}; }
// at throws when a member is missing, so an empty object cannot be read into a Point through this
// function.
void from_json(const nlohmann::json& j, Point& p) { p.x = j.at("x"); p.y = j.at("y"); }

// A serialized value is held as a string of JSON, which is why a plain string read of "list" gives
// [3,1,2]. The typed read parses that string into the type of its default.
TEST(SavedEntityData, SerializedValuesGoThroughJsonText) {
  SavedEntityData r;
  r.SetSerializedValue("list", std::vector<int>{3, 1, 2});
  r.SetSerializedValue("point", Point{5, 6});
  EXPECT_EQ(r.GetValue("list", ""), "[3,1,2]");
  EXPECT_EQ(r.GetSerializedValue("list", std::vector<int>{}), (std::vector<int>{3, 1, 2}));
  Point p = r.GetSerializedValue("point", Point{0, 0});
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 6);
}

// An empty optional is stored as {}. Reading it gives Point{}, that is 1 and 2, not the caller's 9
// and 9: the key exists, so the fallback does not apply. As from_json would throw on {}, the read
// has to handle this text before it gets there.
TEST(SavedEntityData, SerializedNoneIsEmptyObjectAndReadsAsDefaultConstructed) {
  SavedEntityData r;
  r.SetSerializedValue("point", std::optional<Point>{});
  EXPECT_EQ(r.GetValue("point", ""), "{}");
  Point p = r.GetSerializedValue("point", Point{9, 9});
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, 2);
}

// Neither an int nor an empty string holds JSON to parse. Both give the caller's default without
// an error, whereas GetValue throws on a kind it cannot convert.
TEST(SavedEntityData, SerializedValueUnderANonStringGivesTheDefault) {
  SavedEntityData r;
  r.SetValue("n", 4);
  r.SetValue("empty", "");
  EXPECT_EQ(r.GetSerializedValue("n", std::vector<int>{8}), std::vector<int>{8});
  EXPECT_EQ(r.GetSerializedValue("empty", std::vector<int>{8}), std::vector<int>{8});
}

// --- The save text ---

TEST(SaveText, EmptyTreeAndMissingRoot) {
  EXPECT_EQ(SaveData{}.ToText(), R"({"entities":{}})");
  SaveData tree;
  // Indexing is enough to create the record, and a record without keys is still written, with an
  // empty data object.
  tree.entities["e"];
  EXPECT_EQ(tree.ToText(), R"({"entities":{"e":{"data":{}}}})");
}

struct TextCase {
  const char* name;
  SavedValue value;
  // The raw JSON that must follow the key, including the quotes where the value is written as a
  // string.
  const char* json;
};
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class SaveTextValue : public ::testing::TestWithParam<TextCase> {};

TEST_P(SaveTextValue, WritesExactText) {
  SaveData tree;
  tree.entities["id-1"].data["k"] = GetParam().value;
  EXPECT_EQ(tree.ToText(), std::string(R"({"entities":{"id-1":{"data":{"k":)") + GetParam().json + "}}}}");
}

// A whole float keeps its point (100.0), so the reader can tell it from an integer. Floats get
// just the digits needed to restore them: 0.1f is 0.1, while a third needs 0.33333334. JSON has no
// numbers for NaN and the infinities, so they are written as quoted words. In strings, quotes,
// backslashes and control characters are escaped while é stays as it is. A NestedValue goes in as
// its own text.
INSTANTIATE_TEST_SUITE_P(
    Values, SaveTextValue,
    ::testing::Values(TextCase{"Int", -12, "-12"}, TextCase{"WholeFloat", 100.0f, "100.0"},
                      TextCase{"ShortFloat", 0.1f, "0.1"}, TextCase{"PreciseFloat", 1.0f / 3.0f, "0.33333334"},
                      TextCase{"BigFloat", 1e20f, "1e+20"}, TextCase{"TinyFloat", 1.5e-7f, "1.5e-07"},
                      TextCase{"NegativeZero", -0.0f, "-0.0"}, TextCase{"True", true, "true"},
                      TextCase{"False", false, "false"}, TextCase{"None", std::monostate{}, "null"},
                      TextCase{"ReadInteger", std::int64_t{1} << 40, "1099511627776"},
                      TextCase{"ReadDouble", 0.1, "0.1"}, TextCase{"ReadWholeDouble", 3.0, "3.0"},
                      TextCase{"String", std::string("a\"b\\c\n\x01é"), R"("a\"b\\c\n\u0001é")"},
                      TextCase{"NaN", std::nanf(""), R"("NaN")"},
                      TextCase{"Infinity", std::numeric_limits<float>::infinity(), R"("Infinity")"},
                      TextCase{"MinusInfinity", -std::numeric_limits<float>::infinity(), R"("-Infinity")"},
                      TextCase{"List", EntitySaveSystem::NestedValue{"[1,[2],{}]"}, "[1,[2],{}]"},
                      TextCase{"Object", EntitySaveSystem::NestedValue{R"({"a":null})"}, R"({"a":null})"}),
    [](const auto& info) { return std::string(info.param.name); });

// "b" is filled first but "a" is written first, so the text depends on the ids and not on the
// order of insertion. No spaces are written between the parts.
TEST(SaveText, SeveralEntitiesAndKeysAreCompact) {
  SaveData tree;
  tree.entities["b"].SetValue("first-run", false);
  tree.entities["a"].SetValue("coins_amount", 12.5f);
  tree.entities["a"].SetValue("coins_level", 3);
  EXPECT_EQ(tree.ToText(),
            R"({"entities":{"a":{"data":{"coins_amount":12.5,"coins_level":3}},"b":{"data":{"first-run":false}}}})");
}

// 0.1f is written as 0.1, read as the double 0.1 and narrowed to the same float again. Since the
// kinds differ after reading, the last check makes sure that a second save still gives the same
// text.
TEST(SaveText, ValuesReadBackAsTheyWereSet) {
  SaveData tree;
  SavedEntityData& r = tree.entities["e"];
  r.SetValue("i", -7);
  r.SetValue("f", 3.0f);
  r.SetValue("g", 0.1f);
  r.SetValue("b", true);
  r.SetValue("s", "text");
  auto back = SaveData::FromText(tree.ToText());
  ASSERT_TRUE(back);
  const SavedEntityData& b = back->entities.at("e");
  EXPECT_EQ(b.GetValue("i", 0), -7);
  EXPECT_EQ(b.GetValue("f", 0.0f), 3.0f);
  EXPECT_EQ(b.GetValue("g", 0.0f), 0.1f);
  EXPECT_TRUE(b.GetValue("b", false));
  EXPECT_EQ(b.GetValue("s", ""), "text");
  // The reader's kinds: a whole-number float stays a number with a point.
  EXPECT_TRUE(std::holds_alternative<std::int64_t>(b.data.at("i")));
  EXPECT_TRUE(std::holds_alternative<double>(b.data.at("f")));
  EXPECT_EQ(back->ToText(), tree.ToText());
}

// These floats are quoted words in the text, and a float read has to turn them back into numbers.
// NaN needs isnan because it does not equal itself.
TEST(SaveText, NonFiniteFloatsReadBackAsThemselves) {
  SaveData tree;
  SavedEntityData& r = tree.entities["e"];
  r.SetValue("nan", std::nanf(""));
  r.SetValue("inf", std::numeric_limits<float>::infinity());
  r.SetValue("-inf", -std::numeric_limits<float>::infinity());
  auto back = SaveData::FromText(tree.ToText());
  ASSERT_TRUE(back);
  const SavedEntityData& b = back->entities.at("e");
  EXPECT_TRUE(std::isnan(b.GetValue("nan", 0.0f)));
  EXPECT_EQ(b.GetValue("inf", 0.0f), std::numeric_limits<float>::infinity());
  EXPECT_EQ(b.GetValue("-inf", 0.0f), -std::numeric_limits<float>::infinity());
  EXPECT_THROW(b.GetValue("inf", 0), EntitySaveSystem::SavedValueError) << "no int is infinite";
}

// The list and the object are not taken apart into keys of the record, but a load and save must
// not lose them. The input is already compact and in sorted key order, so whole texts can be
// compared.
TEST(SaveText, NestedValuesAreKeptAndWrittenBackAsTheyStand) {
  const std::string text =
      R"({"entities":{"hero":{"data":{"coins":5,"inventory":[1,{"id":"sword","tags":["a","b"]}],"pos":{"x":1.5,"y":null}}}}})";
  auto tree = SaveData::FromText(text);
  ASSERT_TRUE(tree);
  const SavedEntityData& hero = tree->entities.at("hero");
  EXPECT_EQ(hero.GetValue("coins", 0), 5) << "the flat keys around them read as usual";
  EXPECT_EQ(tree->ToText(), text);
}

struct NestedRead {
  const char* name;
  std::function<void(const SavedEntityData&)> read;
  // The target kind as the error spells it, compared with both the wanted field and the end of the
  // message.
  const char* wanted;
};
void PrintTo(const NestedRead& c, std::ostream* os) { *os << c.name; }

class ReadingANestedValue : public ::testing::TestWithParam<NestedRead> {};

// The error carries its parts as fields as well as in the message. An int read, for example, says:
// key 'k' holds a list value, which cannot be read as int.
TEST_P(ReadingANestedValue, FailsNamingTheKeyAndBothKinds) {
  auto tree = SaveData::FromText(R"({"entities":{"e":{"data":{"k":[1,2]}}}})");
  try {
    GetParam().read(tree->entities.at("e"));
    FAIL() << "read a list as " << GetParam().wanted;
  } catch (const EntitySaveSystem::SavedValueError& e) {
    EXPECT_EQ(e.key, "k");
    EXPECT_EQ(e.held, "list");
    EXPECT_EQ(e.wanted, GetParam().wanted);
    EXPECT_EQ(std::string(e.what()), "key 'k' holds a list value, which cannot be read as " + std::string(GetParam().wanted));
  }
}

// Each lambda picks the conversion through the type of its default and drops the result, since the
// call is expected to throw.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadingANestedValue,
    ::testing::Values(NestedRead{"Bool", [](const SavedEntityData& d) { d.GetValue("k", false); }, "bool"},
                      NestedRead{"Int", [](const SavedEntityData& d) { d.GetValue("k", 0); }, "int"},
                      NestedRead{"Float", [](const SavedEntityData& d) { d.GetValue("k", 0.0f); }, "float"},
                      NestedRead{"String", [](const SavedEntityData& d) { d.GetValue("k", ""); }, "string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveText, EveryFloatReadsBackExactly) {
  // A spread of floats across the exponent range, each through text and back.
  SaveData tree;
  SavedEntityData& r = tree.entities["e"];
  std::vector<float> values;
  // Multiplying by 7.3 from 1e-30 up to 1e30 gives about 70 values. The factor is a power of
  // neither two nor ten, so the digits vary along with the exponent.
  for (float f = 1e-30f; f < 1e30f; f *= 7.3f) values.push_back(f);
  values.push_back(std::numeric_limits<float>::max());
  // The largest and the smallest positive float lie outside the loop's range and are where
  // printing or parsing is most likely to lose a value.
  values.push_back(std::numeric_limits<float>::denorm_min());
  for (std::size_t i = 0; i < values.size(); ++i) r.SetValue("v" + std::to_string(i), values[i]);
  auto back = SaveData::FromText(tree.ToText());
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(back->entities.at("e").GetValue("v" + std::to_string(i), 0.0f), values[i]);
}

// A null result means there is no save, which differs from a save without entities: "{}" gives a
// tree, and a missing "entities" member is not an error.
TEST(SaveText, EmptyTextAndNullMeanNoData) {
  EXPECT_EQ(SaveData::FromText(""), nullptr);
  EXPECT_EQ(SaveData::FromText("null"), nullptr);
  auto tree = SaveData::FromText("{}");
  ASSERT_TRUE(tree);
  EXPECT_TRUE(tree->entities.empty());
}

struct BadText {
  const char* name;
  // A std::string rather than a literal, because the deeply nested case is put together at run
  // time.
  std::string text;
  // A fragment the message has to contain, so the rest of the wording may change without breaking
  // the case.
  const char* mentions;
};
void PrintTo(const BadText& c, std::ostream* os) { *os << c.name; }

class UnreadableSaveText : public ::testing::TestWithParam<BadText> {};

TEST_P(UnreadableSaveText, FailsSayingWhatAndWhere) {
  try {
    SaveData::FromText(GetParam().text);
    FAIL() << "read " << GetParam().text;
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
  }
}

// The cases go from text that is not JSON to JSON of the wrong shape at the root, the entities, a
// record and its data. 1e400 is beyond a double, whose limit is about 1.8e308; the 33 characters
// before it plus its own five give column 38. The last case opens 200 lists against a limit of 128
// levels.
INSTANTIATE_TEST_SUITE_P(
    Shapes, UnreadableSaveText,
    ::testing::Values(BadText{"NotJson", R"({"entities":{"a":)", "not JSON"},
                      BadText{"RootArray", "[1]", "JSON object"},
                      BadText{"EntitiesNotObject", R"({"entities":3})", "\"entities\""},
                      BadText{"RecordNotObject", R"({"entities":{"hero":5}})", "entity 'hero'"},
                      BadText{"DataNotObject", R"({"entities":{"hero":{"data":[1]}}})", "\"data\""},
                      BadText{"NumberTooLargeForADouble", R"({"entities":{"hero":{"data":{"v":1e400}}}})",
                              "not JSON: line 1, column 38: number overflow parsing '1e400'"},
                      BadText{"NestedBeyondTheLimit", std::string(R"({"entities":{"hero":{"data":{"v":)") +
                                                          std::string(200, '[') + std::string(200, ']') + "}}}}",
                              "nest deeper than 128 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnwritableValue {
  const char* name;
  SavedValue value;
};
void PrintTo(const UnwritableValue& c, std::ostream* os) { *os << c.name; }

class UnwritableSaveText : public ::testing::TestWithParam<UnwritableValue> {};

// ToText writes the whole tree in one call, so its error must name both the entity and the key for
// the bad value to be found.
TEST_P(UnwritableSaveText, FailsNamingEntityAndKey) {
  SaveData tree;
  tree.entities["hero"].data["bad"] = GetParam().value;
  try {
    tree.ToText();
    FAIL();
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("entity 'hero'"), std::string::npos) << what;
    EXPECT_NE(what.find("key 'bad'"), std::string::npos) << what;
  }
}

// Both strings are invalid UTF-8. The byte C3 opens a two-byte character but a parenthesis
// follows, and E2 82 is a three-byte character that ends after two.
INSTANTIATE_TEST_SUITE_P(Values, UnwritableSaveText,
                         ::testing::Values(UnwritableValue{"BrokenUtf8", std::string("\xC3(")},
                                           UnwritableValue{"CutOffUtf8", std::string("ab\xE2\x82")}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
