// Controller files: what loads, what is refused with a message naming the
// place, one instance per file, and the content check of the folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationClipLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/ContentCheck.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace engine;

namespace {

// The library is cleared before and after each test, so several tests can use the same controller
// name without getting each other's instance.
class ControllerFiles : public ::testing::Test, public AnimFixture {};

// Names no default state, so the first one listed is used. Idle has no clip, which is allowed.
const char* kMinimal = R"({"parameters": [{"name": "Shooting", "type": "Bool"}],
  "clips": [{"name": "Shoot", "length": 0.4, "loop": true}],
  "states": [{"name": "Idle"}, {"name": "Shoot", "clip": "Shoot",
              "transitions": [{"to": "Idle", "conditions": [{"parameter": "Shooting", "mode": "IfNot"}]}]}]})";

TEST_F(ControllerFiles, LoadOncePerRun) {
  Controller("Gun", kMinimal);
  LoadErrors errors;
  auto a = AnimatorControllerLibrary::Load("Gun", &errors);
  ASSERT_TRUE(a) << errors[0].ToString();
  // The short name and the full path must lead to the same instance, so this compares pointers and
  // not contents. The error list may be left out.
  EXPECT_EQ(a, AnimatorControllerLibrary::Load("controllers/Gun.json"));
  EXPECT_EQ(a->name, "Gun");
  EXPECT_EQ(a->defaultState, 0);
  EXPECT_TRUE(a->clips[0]->loop);
}

TEST_F(ControllerFiles, AMissingFileIsReported) {
  LoadErrors errors;
  EXPECT_FALSE(AnimatorControllerLibrary::Load("Nothing", &errors));
  ASSERT_EQ(errors.size(), 1u);
  // The error gives the path worked out from the short name, so a reader can see which file was
  // looked for.
  EXPECT_EQ(errors[0].file, "controllers/Nothing.json");
}

TEST_F(ControllerFiles, PathsLeavingTheAssetsFolderAreRefusedForControllersAndClips) {
  LoadErrors errors;
  EXPECT_FALSE(AnimatorControllerLibrary::Load("../secret", &errors));
  // This path goes down one folder and up two, so it ends outside although it does not begin with
  // "..". Checking only the start of a path would let it through.
  EXPECT_FALSE(AnimationClipLibrary::Load("figure/../../secret", &errors));
  ASSERT_EQ(errors.size(), 2u);
  // The exact text matters here: a plain missing-file error would also make Load return null, but
  // would not show that the path itself was refused.
  EXPECT_EQ(errors[0].message, "a controller path may not leave the assets folder");
  EXPECT_EQ(errors[1].message, "a clip path may not leave the assets folder");
}

TEST_F(ControllerFiles, AFileThatFailedLoadsOnceMended) {
  // Cut-off JSON, so the first load fails. The second must read the file again and not return a
  // remembered failure.
  Controller("Mended", "{");
  EXPECT_FALSE(AnimatorControllerLibrary::Load("Mended"));
  Controller("Mended", kMinimal);
  EXPECT_TRUE(AnimatorControllerLibrary::Load("Mended")) << "a failure is not kept";
}

// One faulty text and the error expected for it. The object path is the name of the state at
// fault, or empty when the fault lies outside the states. The message is only a fragment that the
// real one must contain.
struct BadCase {
  std::string name;
  std::string text;
  std::string objectPath;
  std::string field;
  std::string message;
};

class BadControllers : public ControllerFiles, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadControllers, AreRefusedWithThePlaceOfTheFault) {
  Controller("Bad", GetParam().text);
  LoadErrors errors;
  EXPECT_FALSE(AnimatorControllerLibrary::Load("Bad", &errors));
  ASSERT_FALSE(errors.empty());
  // One fault may lead to several errors, so the whole list is searched for one that matches in
  // file, object, field and message together.
  bool found = false;
  for (auto& e : errors)
    found = found || (e.file == "controllers/Bad.json" && e.objectPath == GetParam().objectPath &&
                      e.field == GetParam().field && e.message.find(GetParam().message) != std::string::npos);
  EXPECT_TRUE(found) << errors[0].ToString();
}

// Lists in a field are indexed from 0, as in "transitions[0].to". The unfinished text in the first
// case is 12 characters long, so the parser reports column 13, just past its end. An event at time
// 2 in a clip of length 1 is outside the clip, and a length of 0 is refused because it must be
// above 0.
INSTANTIATE_TEST_SUITE_P(
    Faults, BadControllers,
    ::testing::Values(
        BadCase{"NotJson", "{\"states\": [", "", "", "malformed JSON at line 1, column 13: syntax error"},
        BadCase{"NoStates", "{}", "", "states", "at least one state"},
        BadCase{"UnknownKey", R"({"states": [{"name": "A", "speeed": 2}]})", "A", "speeed", "unknown field"},
        BadCase{"MissingClip", R"({"states": [{"name": "A", "clip": "Run"}]})", "A", "clip", "no clip \"Run\""},
        BadCase{"MissingDestination", R"({"states": [{"name": "A", "transitions": [{"to": "B", "hasExitTime": true}]}]})",
                "A", "transitions[0].to", "no state \"B\""},
        BadCase{"MissingParameter",
                R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Go"}]}]}]})", "A",
                "transitions[0].conditions[0].parameter", "no parameter \"Go\""},
        BadCase{"ModeDoesNotSuitType",
                R"({"parameters": [{"name": "Speed", "type": "Float"}],
                    "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Speed", "mode": "If"}]}]}]})",
                "A", "transitions[0].conditions[0].mode", "does not suit Float"},
        BadCase{"SpeedParameterNotFloat",
                R"({"parameters": [{"name": "Go", "type": "Trigger"}], "states": [{"name": "A", "speedParameter": "Go"}]})",
                "A", "speedParameter", "not a Float"},
        BadCase{"UnknownBehaviour", R"({"states": [{"name": "A", "behaviours": ["NoSuchBehaviour"]}]})", "A",
                "behaviours[0]", "not a registered state behaviour"},
        BadCase{"EventOutsideClip",
                R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 2, "function": "F"}]}], "states": [{"name": "A"}]})",
                "", "clips[0].events[0].time", "outside the clip"},
        BadCase{"ZeroLength", R"({"clips": [{"name": "C", "length": 0}], "states": [{"name": "A"}]})", "", "clips[0].length",
                "above 0"},
        BadCase{"BadDefault", R"({"states": [{"name": "A"}], "defaultState": "B"})", "", "defaultState", "no state \"B\""},
        BadCase{"UnknownType", R"({"parameters": [{"name": "X", "type": "Vector"}], "states": [{"name": "A"}]})", "",
                "parameters[0].type", "unknown parameter type"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ControllerFiles, AnAnimatorInContentNamesItsController) {
  Controller("Gun", kMinimal);
  assets.Write("templates/Pistol.json", R"({"name": "Pistol", "components": [{"type": "Animator", "controller": "Gun"}]})");
  assets.Write("templates/Broken.json", R"({"name": "Broken", "components": [{"type": "Animator", "controller": "Nope"}]})");
  LoadErrors errors;
  SceneObject* pistol = AssetDatabase::Get().LoadTemplate("templates/Pistol.json", &errors);
  ASSERT_TRUE(pistol) << errors[0].ToString();
  // The component must share the library's instance and not hold a copy of its own.
  EXPECT_EQ(pistol->GetComponent<Animator>()->runtimeAnimatorController(), AnimatorControllerLibrary::Load("Gun"));
  EXPECT_FALSE(AssetDatabase::Get().LoadTemplate("templates/Broken.json", &errors));
  ASSERT_FALSE(errors.empty());
  // The broken template's errors are appended to the same list, so the newest entry is the one to
  // look at. Its field names the component type and then the field within it.
  EXPECT_EQ(errors.back().field, "Animator.controller");
  EXPECT_NE(errors.back().message.find("\"Nope\""), std::string::npos);
}

TEST_F(ControllerFiles, TheContentCheckReadsTheControllersFolder) {
  // A build file with no scenes, so that the errors can come only from the controllers.
  assets.Write("build.json", R"({"scenes": []})");
  Controller("Gun", kMinimal);
  Controller("Bad", R"({"states": [{"name": "A", "clip": "Missing"}]})");
  int files = 0;
  LoadErrors errors = ContentCheck::CheckAll(&files);
  // The folder holds build.json and two controllers, and all three are counted, the faulty one
  // included. The good controller must add no error.
  EXPECT_EQ(files, 3);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "controllers/Bad.json");
}

}  // namespace
