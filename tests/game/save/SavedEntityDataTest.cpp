#include <gtest/gtest.h>

#include <cmath>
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
  std::optional<std::string> asString;
};

class GetValueConversion : public ::testing::TestWithParam<Conversion> {};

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
  EXPECT_TRUE(std::holds_alternative<int>(r.data["k"]));
  r.SetValue("k", "word");
  EXPECT_EQ(r.GetValue("k", "x"), "word");
}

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

struct Point {
  int x = 1;
  int y = 2;
};
void to_json(nlohmann::json& j, const Point& p) { j = {{"x", p.x}, {"y", p.y}}; }
void from_json(const nlohmann::json& j, Point& p) { p.x = j.at("x"); p.y = j.at("y"); }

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

TEST(SavedEntityData, SerializedNoneIsEmptyObjectAndReadsAsDefaultConstructed) {
  SavedEntityData r;
  r.SetSerializedValue("point", std::optional<Point>{});
  EXPECT_EQ(r.GetValue("point", ""), "{}");
  Point p = r.GetSerializedValue("point", Point{9, 9});
  EXPECT_EQ(p.x, 1);
  EXPECT_EQ(p.y, 2);
}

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
  tree.entities["e"];
  EXPECT_EQ(tree.ToText(), R"({"entities":{"e":{"data":{}}}})");
}

struct TextCase {
  const char* name;
  SavedValue value;
  const char* json;
};

class SaveTextValue : public ::testing::TestWithParam<TextCase> {};

TEST_P(SaveTextValue, WritesExactText) {
  SaveData tree;
  tree.entities["id-1"].data["k"] = GetParam().value;
  EXPECT_EQ(tree.ToText(), std::string(R"({"entities":{"id-1":{"data":{"k":)") + GetParam().json + "}}}}");
}

INSTANTIATE_TEST_SUITE_P(
    Values, SaveTextValue,
    ::testing::Values(TextCase{"Int", -12, "-12"}, TextCase{"WholeFloat", 100.0f, "100.0"},
                      TextCase{"ShortFloat", 0.1f, "0.1"}, TextCase{"PreciseFloat", 1.0f / 3.0f, "0.33333334"},
                      TextCase{"BigFloat", 1e20f, "1e+20"}, TextCase{"TinyFloat", 1.5e-7f, "1.5e-07"},
                      TextCase{"NegativeZero", -0.0f, "-0.0"}, TextCase{"True", true, "true"},
                      TextCase{"False", false, "false"}, TextCase{"None", std::monostate{}, "null"},
                      TextCase{"ReadInteger", std::int64_t{1} << 40, "1099511627776"},
                      TextCase{"ReadDouble", 0.1, "0.1"}, TextCase{"ReadWholeDouble", 3.0, "3.0"},
                      TextCase{"String", std::string("a\"b\\c\n\x01é"), R"("a\"b\\c\n\u0001é")"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveText, SeveralEntitiesAndKeysAreCompact) {
  SaveData tree;
  tree.entities["b"].SetValue("first-run", false);
  tree.entities["a"].SetValue("coins_amount", 12.5f);
  tree.entities["a"].SetValue("coins_level", 3);
  EXPECT_EQ(tree.ToText(),
            R"({"entities":{"a":{"data":{"coins_amount":12.5,"coins_level":3}},"b":{"data":{"first-run":false}}}})");
}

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

TEST(SaveText, EveryFloatReadsBackExactly) {
  // A spread of floats across the exponent range, each through text and back.
  SaveData tree;
  SavedEntityData& r = tree.entities["e"];
  std::vector<float> values;
  for (float f = 1e-30f; f < 1e30f; f *= 7.3f) values.push_back(f);
  values.push_back(std::numeric_limits<float>::max());
  values.push_back(std::numeric_limits<float>::denorm_min());
  for (std::size_t i = 0; i < values.size(); ++i) r.SetValue("v" + std::to_string(i), values[i]);
  auto back = SaveData::FromText(tree.ToText());
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(back->entities.at("e").GetValue("v" + std::to_string(i), 0.0f), values[i]);
}

TEST(SaveText, EmptyTextAndNullMeanNoData) {
  EXPECT_EQ(SaveData::FromText(""), nullptr);
  EXPECT_EQ(SaveData::FromText("null"), nullptr);
  auto tree = SaveData::FromText("{}");
  ASSERT_TRUE(tree);
  EXPECT_TRUE(tree->entities.empty());
}

struct BadText {
  const char* name;
  const char* text;
  const char* mentions;
};

class UnreadableSaveText : public ::testing::TestWithParam<BadText> {};

TEST_P(UnreadableSaveText, FailsSayingWhatAndWhere) {
  try {
    SaveData::FromText(GetParam().text);
    FAIL() << "read " << GetParam().text;
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, UnreadableSaveText,
    ::testing::Values(BadText{"NotJson", R"({"entities":{"a":)", "not JSON"},
                      BadText{"RootArray", "[1]", "JSON object"},
                      BadText{"EntitiesNotObject", R"({"entities":3})", "\"entities\""},
                      BadText{"RecordNotObject", R"({"entities":{"hero":5}})", "entity 'hero'"},
                      BadText{"NestedValue", R"({"entities":{"hero":{"data":{"list":[1]}}}})", "key 'list'"}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnwritableValue {
  const char* name;
  SavedValue value;
};

class UnwritableSaveText : public ::testing::TestWithParam<UnwritableValue> {};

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

INSTANTIATE_TEST_SUITE_P(Values, UnwritableSaveText,
                         ::testing::Values(UnwritableValue{"NaN", std::nanf("")},
                                           UnwritableValue{"Infinity", std::numeric_limits<float>::infinity()},
                                           UnwritableValue{"BrokenUtf8", std::string("\xC3(")}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
