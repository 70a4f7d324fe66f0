// Hostile values in content files: numbers too large for a double or for
// their field, nesting deep enough to exhaust the stack, declared field
// ranges and paths that leave the assets folder. Each is a content error
// naming file, object and field; none crashes, wraps or reads as infinity.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/data/Reflect.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/Sprite.h"
#include "tests/engine/data/DataFixture.h"

using namespace engine;
using data_test::DataTest;

namespace {

// A component whose fields declare the values they may hold.
class Ranged : public Behaviour {
 public:
  float rate = 1;
  std::vector<int> steps;
  Vector3 point;
  long long big = 0;
  std::uint8_t small = 0;
};

// Both ends of a declared range are allowed, and for lists and vectors it applies to each number
// separately. The last two fields declare none, so only their C++ types limit them.
TypeRegistration<Ranged> rangedType("HostileRanged", [](auto& t) {
  t.template Base<Behaviour>();
  t.Field("rate", &Ranged::rate).Range(0, 100);
  t.Field("steps", &Ranged::steps).Range(1, 10);
  t.Field("point", &Ranged::point).Range(-1000, 1000);
  t.Field("big", &Ranged::big);
  t.Field("small", &Ranged::small);
});

// Each object adds two levels, itself and its "children" list, to the two of the outer object and
// its "objects" list: depth 63 gives 2 + 2 × 63 = 128 levels, depth 70 gives 142.
std::string Nested(int depth) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

// The argument starts with the type's name in quotes and goes on with the fields, because it is
// pasted straight after "type":. So "Holder", "count": 2.5 becomes one component with that count.
std::string OneComponent(const std::string& fields) {
  return R"({"objects": [{"name": "A", "components": [{"type": )" + fields + "}]}]}";
}

struct Hostile {
  const char* name;
  std::string file;
  // Only part of the message, so a case can leave out wording that does not matter to it.
  std::string expected;  // the error text must contain this
};

class HostileContent : public DataTest, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileContent, IsAContentErrorNamingWhereAndNothingLoads) {
  assets.Write("scenes/Bad.json", GetParam().file);
  LoadErrors errors;
  // Counted before the load, so the last check can tell whether a refused scene left objects
  // behind.
  const std::size_t before = tw.world.objectCount();
  EXPECT_FALSE(SceneManager::LoadSceneFileNow("scenes/Bad.json", -1, &errors));
  // All errors are joined, so the expected text may stand in any of them.
  std::string all;
  for (auto& e : errors) all += e.ToString() + "\n";
  EXPECT_NE(all.find(GetParam().expected), std::string::npos) << all;
  // The deepest case is a file of more than 400,000 characters; quoting it in the message would
  // break this limit at once.
  EXPECT_LT(all.size(), 2000u) << "an error text never holds the whole value";
  EXPECT_EQ(tw.world.objectCount(), before);
}

// The whole numbers are chosen so that a plain conversion would give a harmless looking value:
// 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, 18446744073709551615 would become -1 in
// 64, and 256 would become 0 in 8. The floats lie above the largest one, about 3.4028e38, and
// would turn into infinity. In the first case column 45, counted from 1, is the last character of
// 1e400.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileContent,
    ::testing::Values(
        Hostile{"NumberTooLargeForADouble", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
                "scenes/Bad.json: malformed JSON at line 1, column 45: number overflow parsing '1e400'"},
        Hostile{"NegativeNumberTooLargeForADouble", OneComponent(R"("Holder", "speed": -1e400)"),
                "scenes/Bad.json: malformed JSON at line 1"},
        Hostile{"NestingBeyondTheLimit", Nested(70), "lists and objects nest deeper than 128 levels"},
        Hostile{"NestingThatWouldExhaustTheStack", Nested(16000), "malformed JSON at line 1, column "},
        Hostile{"IntAboveItsType", OneComponent(R"("Holder", "count": 4294967297)"),
                "A: Holder.count: 4294967297 is out of range for a whole number here (-2147483648 to 2147483647)"},
        Hostile{"IntBelowItsType", OneComponent(R"("Holder", "count": -2147483649)"),
                "Holder.count: -2147483649 is out of range for a whole number here"},
        Hostile{"IntWithAFraction", OneComponent(R"("Holder", "count": 2.5)"),
                "Holder.count: expected a whole number, found 2.5"},
        Hostile{"IntFromAFloatBeyondEveryInteger", OneComponent(R"("Holder", "count": 1e300)"),
                "Holder.count: 1e+300 is out of range for a whole number here"},
        Hostile{"IntBeyondSixtyFourBits", OneComponent(R"("HostileRanged", "big": 18446744073709551615)"),
                "HostileRanged.big: 18446744073709551615 is out of range for a whole number here"},
        Hostile{"SmallIntAboveItsType", OneComponent(R"("HostileRanged", "small": 256)"),
                "HostileRanged.small: 256 is out of range for a whole number here (0 to 255)"},
        Hostile{"FloatBeyondTheFloatRange", OneComponent(R"("Holder", "speed": 1e39)"),
                "Holder.speed: 1e+39 is beyond the range of a float"},
        Hostile{"FloatJustBeyondTheFloatRange", OneComponent(R"("Holder", "speed": -3.5e38)"),
                "Holder.speed: -3.5e+38 is beyond the range of a float"},
        Hostile{"VectorPartBeyondTheFloatRange", OneComponent(R"("Holder", "offset": [0, 1e39, 0])"),
                "Holder.offset: 1e+39 is beyond the range of a float"},
        Hostile{"ColourPartBeyondTheFloatRange", OneComponent(R"("Holder", "tint": [1, 0, 1e39])"),
                "Holder.tint: 1e+39 is beyond the range of a float"},
        Hostile{"PositionBeyondTheFloatRange", R"({"objects": [{"name": "A", "scale": [1, 1e39, 1]}]})",
                "A: scale: 1e+39 is beyond the range of a float"},
        Hostile{"CallArgumentBeyondInt",
                OneComponent(R"("Holder", "onDone": [{"target": {"object": "A", "component": "Holder"}, "method": "Bump", "argument": 4294967297}])"),
                "Holder.onDone[0]: 4294967297 is out of range for a whole number here"},
        Hostile{"FieldAboveItsDeclaredRange", OneComponent(R"("HostileRanged", "rate": 1e30)"),
                "HostileRanged.rate: 1e+30 is outside this field's range, 0 to 100"},
        Hostile{"ListItemOutsideItsDeclaredRange", OneComponent(R"("HostileRanged", "steps": [1, 0])"),
                "HostileRanged.steps[1]: 0 is outside this field's range, 1 to 10"},
        Hostile{"VectorPartOutsideItsDeclaredRange", OneComponent(R"("HostileRanged", "point": [0, 0, -2147483649])"),
                "HostileRanged.point: -2147483649 is outside this field's range, -1000 to 1000"},
        Hostile{"SplinePointFarOut",
                OneComponent(R"("Spline", "points": [{"position": [0, 0, 0]}, {"position": [0, 0, -2147483649]}])"),
                "Spline.points[1].position: -2147483649 is outside this field's range, -100000 to 100000"},
        Hostile{"EmissionRateHuge", OneComponent(R"("ParticleEffect", "emissionRate": 1e30)"),
                "ParticleEffect.emissionRate: 1e+30 is outside this field's range"},
        Hostile{"TweenLoopsBeyondTheirRange", OneComponent(R"("TweenAnimation", "loops": 2000000000)"),
                "TweenAnimation.loops: 2000000000 is outside this field's range"},
        Hostile{"TemplatePathAbsolute", R"({"objects": [{"name": "A", "template": "/etc/hostname"}]})",
                "/etc/hostname: a template path stays inside the assets folder"},
        Hostile{"TemplatePathLeavingTheAssets", R"({"objects": [{"name": "A", "template": "templates/../../x.json"}]})",
                "leaves the assets folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// Pins the limit from the permitted side. Levels grow in steps of two, so one more object would
// already make 130.
TEST_F(DataTest, NestingJustWithinTheLimitLoads) {
  // 63 objects each in the "children" of the one above, inside "objects": 128 levels.
  assets.Write("scenes/Deep.json", Nested(63));
  LoadErrors errors;
  EXPECT_TRUE(SceneManager::LoadSceneFileNow("scenes/Deep.json", -1, &errors)) << errors[0].ToString();
}

// Uses the first and last permitted value of each range, so a comparison that shut out the limit
// itself would fail here.
TEST_F(DataTest, ValuesAtTheEdgesOfTheirRangesLoad) {
  assets.Write("scenes/Edges.json",
               OneComponent(R"("HostileRanged", "rate": 100, "steps": [1, 10], "point": [-1000, 0, 1000],
                               "big": -9223372036854775808, "small": 255)"));
  LoadErrors errors;
  ASSERT_TRUE(SceneManager::LoadSceneFileNow("scenes/Edges.json", -1, &errors)) << errors[0].ToString();
  Ranged* r = tw.world.FindObjectsOfType<Ranged>()[0];
  EXPECT_EQ(r->rate, 100);
  EXPECT_EQ(r->steps, (std::vector<int>{1, 10}));
  // The lowest 64-bit value has no positive counterpart in its type, so a reader that parsed the
  // digits first and negated them afterwards could not hold it.
  EXPECT_EQ(r->big, std::numeric_limits<long long>::min());
  EXPECT_EQ(r->small, 255);
}

TEST_F(DataTest, TheLargestFloatAsWrittenLoads) {
  // The shortest text of the largest float is a little above it as a double.
  assets.Write("scenes/Max.json", OneComponent(R"("Holder", "speed": -3.4028235e38)"));
  LoadErrors errors;
  ASSERT_TRUE(SceneManager::LoadSceneFileNow("scenes/Max.json", -1, &errors)) << errors[0].ToString();
  // Exact equality is meant: the double read from the text lies just beyond the largest float but
  // rounds to it, so a plain comparison with that limit would wrongly refuse it.
  EXPECT_EQ(tw.world.FindObjectsOfType<data_test::Holder>()[0]->speed, -std::numeric_limits<float>::max());
}

struct PicturePath {
  const char* name;
  // Pasted into the JSON unescaped, so it must not contain quotes or backslashes.
  const char* texture;
};

class SpritePicture : public DataTest, public ::testing::WithParamInterface<PicturePath> {};

// Loads a sprite asset by its bare name, which stands for data/Icon.json, and expects no asset and
// a single error that quotes the path as it was written.
TEST_P(SpritePicture, OutsideTheAssetsFolderIsAContentError) {
  assets.Write("data/Icon.json", std::string(R"({"type": "Sprite", "texture": ")") + GetParam().texture + "\"}");
  LoadErrors errors;
  EXPECT_EQ(AssetDatabase::Get().LoadAsset("Icon", &errors), nullptr);
  // Fatal, because the next check reads errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].ToString().find("data/Icon.json: Sprite.texture: \"" + std::string(GetParam().texture) + "\""),
            std::string::npos)
      << errors[0].ToString();
}

// The last path starts inside the folder but goes down one level and up two, ending one above the
// root, so looking only at the start of a path would not catch it.
INSTANTIATE_TEST_SUITE_P(Paths, SpritePicture,
                         ::testing::Values(PicturePath{"Climbing", "../../../../etc/passwd"},
                                           PicturePath{"Absolute", "/etc/hostname"},
                                           PicturePath{"ClimbingFromInside", "textures/../../x.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The test writes no coin.png, so the asset has to load on the strength of its path alone, without
// the picture being there.
TEST_F(DataTest, PicturePathInsideTheAssetsFolderLoads) {
  assets.Write("data/Icon.json", R"({"type": "Sprite", "texture": "textures/coin.png"})");
  LoadErrors errors;
  EXPECT_NE(AssetDatabase::Get().LoadAsset("Icon", &errors), nullptr);
}

}  // namespace
