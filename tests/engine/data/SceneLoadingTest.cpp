// Loading scenes, templates and data assets: every field kind, references by
// path, to templates and to assets, and the errors of bad files.
#include <gtest/gtest.h>

#include "engine/data/SceneLoader.h"
#include "engine/platform/LogCapture.h"
#include "engine/data/SceneManager.h"
#include "tests/engine/data/DataFixture.h"

using namespace engine;
using data_test::DataTest;
using data_test::Holder;

namespace {

// Writes small JSON files into a test assets folder, loads them by path and checks the objects
// that come out or the error lines that are reported. The scene below and the files written in
// SetUp are the shared good content; single tests add their own files before the load that names
// them. Scenes go through SceneManager, templates and data assets through AssetDatabase, and
// references tie the three together. The table of bad scenes loads the good one first, so that it
// can also check that a failed load leaves the current scene as it was.
const char* kGoodScene = R"({
  "name": "Good",
  "objects": [
    { "name": "Target", "position": [1, 2, 3], "children": [ { "name": "Tip", "active": false } ] },
    { "name": "Root", "tag": "Player", "layer": 5, "rotation": [0, 90, 0],
      "components": [ { "type": "Holder", "count": 4, "speed": 2.5, "label": "hi", "offset": [1, 0, -1],
                        "tint": "#FF0000", "mode": "Jump",
                        "target": { "object": "Target/Tip" },
                        "peer": { "object": "Other" },
                        "prefab": { "template": "templates/Thing.json" },
                        "settings": { "asset": "Physics" },
                        "entries": [ { "key": "a", "amount": 2, "where": { "object": "Target" } } ],
                        "onDone": [ { "target": { "object": "Other", "component": "Holder" }, "method": "Bump" } ] } ] },
    { "name": "Other", "components": [ { "type": "Holder", "enabled": false } ] }
  ]
})";

// The fixture for good content. Its template and data assets are written before the scene that
// refers to them is loaded by a test.
class Loading : public DataTest {
 protected:
  void SetUp() override {
    assets.Write("templates/Thing.json", R"({ "name": "Thing", "components": [ { "type": "Holder", "count": 9 } ] })");
    assets.Write("data/Physics.json", R"({ "type": "TestSettings", "gravity": 3, "fallback": { "asset": "Soft" } })");
    // Physics and Soft name each other as fallback, which makes a cycle that the loader has to
    // close. Soft also lies in a subfolder, yet Physics refers to it by its bare name.
    assets.Write("data/more/Soft.json", R"({ "type": "TestSettings", "gravity": 1, "fallback": { "asset": "Physics" } })");
    assets.Write("scenes/Good.json", kGoodScene);
  }
};

TEST_F(Loading, ReadsEveryFieldKindAndResolvesReferences) {
  ASSERT_TRUE(SceneManager::LoadSceneFileNow("scenes/Good.json"));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Good");
  // The scene has two Holders, on Root and on Other. Taking index 0 relies on the result following
  // the order of the file.
  SceneObject* root = &tw.world.FindObjectsOfType<Holder>()[0]->sceneObject();
  Holder* h = root->GetComponent<Holder>();
  EXPECT_EQ(root->name(), "Root");
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->layer(), 5);
  EXPECT_EQ(h->count, 4);
  EXPECT_FLOAT_EQ(h->speed, 2.5f);
  EXPECT_EQ(h->label, "hi");
  EXPECT_EQ(h->offset, Vector3(1, 0, -1));
  // The red byte FF is 255, and 255 / 255 gives 1.0.
  EXPECT_FLOAT_EQ(h->tint.r, 1.0f);
  EXPECT_EQ(h->mode, data_test::Mode::Jump);
  ASSERT_TRUE(h->target);
  // Tip is inactive in the file, so resolving a path must find inactive objects too.
  EXPECT_EQ(h->target->sceneObject().name(), "Tip");
  ASSERT_TRUE(h->peer);
  // The reference names just the object Other, and the field's own type picks the Holder on it.
  // Other is listed after Root, so the reference also points forward in the file. The disabled
  // flag shows that the right component was found.
  EXPECT_FALSE(h->peer->enabled());
  ASSERT_TRUE(h->prefab);
  // The count of 9 is written in templates/Thing.json and nowhere in the scene, so it proves that
  // the template file was read.
  EXPECT_EQ(h->prefab->GetComponent<Holder>()->count, 9);
  EXPECT_TRUE(h->prefab->isStaged());
  ASSERT_TRUE(h->settings);
  EXPECT_FLOAT_EQ(h->settings->gravity, 3);
  ASSERT_TRUE(h->settings->fallback);
  EXPECT_EQ(h->settings->fallback->fallback.get(), h->settings.get());  // assets may refer to each other
  ASSERT_EQ(h->entries.size(), 1u);
  EXPECT_EQ(h->entries[0].where->sceneObject().name(), "Target");
  // The call comes from the file: object Other, component Holder, method Bump. Other sets no count
  // there, so it starts from the default.
  h->onDone.Invoke();
  EXPECT_EQ(h->peer->count, 0);  // -1 bumped once
}

// A data asset is named by its path under data/ without the extension, or by its file name alone.
// Both "Soft" and "more/Soft" must lead to one shared object, because references compare by
// address.
TEST_F(Loading, DataAssetsAreSharedOnePerFile) {
  auto* a = AssetDatabase::Get().Load<data_test::Settings>("Physics");
  auto* b = AssetDatabase::Get().Load<data_test::Settings>("Soft");
  auto* c = AssetDatabase::Get().Load<data_test::Settings>("more/Soft");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(b, c);
}

// A scene text that must fail to load, and a piece of the message it must give. An empty file text
// means that no scene file is written.
struct BadCase {
  const char* name;
  const char* file;
  const char* expected;  // the whole error line must contain this
};

// WithParamInterface is used instead of TestWithParam because Loading already derives from the
// test base class, and TestWithParam would bring in a second one.
class BadContent : public Loading, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadContent, NamesFileObjectAndFieldAndLeavesTheCurrentSceneAlone) {
  ASSERT_TRUE(SceneManager::LoadSceneFileNow("scenes/Good.json"));
  // Counted after the good load, so that objects left behind by a half-built bad scene would show
  // up as a higher number.
  std::size_t before = tw.world.objectCount();
  // This looks at the first character, which is the terminator for an empty text. The MissingFile
  // case therefore has no Bad.json to open.
  if (*GetParam().file) assets.Write("scenes/Bad.json", GetParam().file);
  LoadErrors errors;
  LogCapture capture;
  EXPECT_FALSE(SceneManager::LoadSceneFileNow("scenes/Bad.json", -1, &errors));
  ASSERT_FALSE(errors.empty());
  // A bad scene may report more than one error. The lines are joined so that the expected text may
  // stand in whichever line holds it, and a failure prints them together.
  std::string all;
  for (auto& e : errors) all += e.ToString() + "\n";
  EXPECT_NE(all.find(GetParam().expected), std::string::npos) << all;
  EXPECT_EQ(tw.world.objectCount(), before);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Good");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadContent,
    ::testing::Values(
        BadCase{"Malformed", "{\n  \"objects\": [ { \"name\": \"A\" }, ]\n}", "scenes/Bad.json: malformed JSON at line 2, column 33: syntax error while parsing value"},
        BadCase{"UnknownType", R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
                "scenes/Bad.json: A: Nope: unknown component type \"Nope\""},
        BadCase{"UnknownField", R"({"objects":[{"name":"A","components":[{"type":"Holder","bogus":1}]}]})",
                "scenes/Bad.json: A: Holder.bogus: unknown field"},
        BadCase{"WrongKind", R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Holder","count":"x"}]}]}]})",
                "scenes/Bad.json: A/B: Holder.count: expected a whole number, found a string"},
        BadCase{"BadEnum", R"({"objects":[{"name":"A","components":[{"type":"Holder","mode":"Fly"}]}]})",
                "A: Holder.mode: \"Fly\" is not a member of Mode"},
        BadCase{"DanglingPath", R"({"objects":[{"name":"A","components":[{"type":"Holder","target":{"object":"Gone"}}]}]})",
                "scenes/Bad.json: A: Holder.target: dangling reference: no object \"Gone\""},
        BadCase{"WrongComponent", R"({"objects":[{"name":"A","components":[{"type":"Holder","peer":{"object":"A","component":"Transform"}}]}]})",
                "A: Holder.peer: object \"A\" has no Transform"},
        BadCase{"MissingTemplate", R"({"objects":[{"name":"A","components":[{"type":"Holder","prefab":{"template":"templates/No.json"}}]}]})",
                "A: Holder.prefab: dangling reference: template \"templates/No.json\""},
        BadCase{"MissingAsset", R"({"objects":[{"name":"A","components":[{"type":"Holder","settings":{"asset":"Nope"}}]}]})",
                "A: Holder.settings: dangling reference: no data asset \"Nope\""},
        BadCase{"UnknownMethod", R"({"objects":[{"name":"A","components":[{"type":"Holder","onDone":[{"target":{"object":"A","component":"Holder"},"method":"Fly"}]}]}]})",
                "A: Holder.onDone[0]: \"Holder\" has no method \"Fly\""},
        BadCase{"UnknownObjectKey", R"({"objects":[{"name":"A","colour":1}]})", "A: colour: unknown object key"},
        BadCase{"MissingFile", "", "scenes/Bad.json: cannot open the file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Loading, ABrokenTemplateReportsItsOwnFile) {
  assets.Write("templates/Broken.json", R"({ "name": "B", "components": [ { "type": "Holder", "speed": true } ] })");
  LoadErrors errors;
  // A template with a bad field gives null as a whole, not an object with the good part filled in.
  EXPECT_EQ(AssetDatabase::Get().LoadTemplate("templates/Broken.json", &errors), nullptr);
  // Exactly one error is expected, and the comparison below covers its whole line. The file named
  // in it must be the template's own.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].ToString(), "templates/Broken.json: B: Holder.speed: expected a number, found a boolean");
}

TEST_F(Loading, ADataAssetCannotReferToASceneObject) {
  // The object reference sits in a field that takes another data asset. An asset belongs to no
  // scene, so there is no object path to resolve it against.
  assets.Write("data/Bad.json", R"({ "type": "TestSettings", "fallback": { "object": "X" } })");
  LoadErrors errors;
  EXPECT_EQ(AssetDatabase::Get().LoadAsset("Bad", &errors), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors[0].ToString().find("data/Bad.json: TestSettings.fallback: a data asset cannot refer"), std::string::npos)
      << errors[0].ToString();
}

TEST_F(Loading, TemplateInstancesTakeOverridesAndCanBeReferenced) {
  // Overrides are grouped by component type. Here Holder.count becomes 1 in place of the
  // template's 9, while name and position stand on the object itself.
  assets.Write("scenes/Inst.json", R"({ "objects": [
    { "template": "templates/Thing.json", "name": "T1", "position": [5, 0, 0], "overrides": { "Holder": { "count": 1 } } },
    { "name": "User", "components": [ { "type": "Holder", "peer": { "object": "T1" } } ] } ] })");
  ASSERT_TRUE(SceneManager::LoadSceneFileNow("scenes/Inst.json"));
  auto holders = tw.world.FindObjectsOfType<Holder>();
  // The two are the Holders of T1 and User. The loaded template has a Holder as well, and it must
  // not be found as part of the scene.
  ASSERT_EQ(holders.size(), 2u);
  EXPECT_EQ(holders[0]->count, 1);
  EXPECT_EQ(holders[0]->transform().position(), Vector3(5, 0, 0));
  // An instance is referred to by the name that the scene gives it, T1, and not by the template's
  // own name, Thing.
  EXPECT_EQ(holders[1]->peer.get(), holders[0]);
}

TEST_F(Loading, AnOverrideCanSwitchAComponentOff) {
  // The enabled flag is overridden in the same block as ordinary fields, and the count beside it
  // must still be applied.
  assets.Write("scenes/Off.json", R"({ "objects": [
    { "template": "templates/Thing.json", "name": "T1", "overrides": { "Holder": { "enabled": false, "count": 2 } } } ] })");
  ASSERT_TRUE(SceneManager::LoadSceneFileNow("scenes/Off.json"));
  auto* holder = tw.world.FindObjectOfType<Holder>();
  ASSERT_TRUE(holder);
  EXPECT_FALSE(holder->enabled());
  EXPECT_EQ(holder->count, 2);
}

}  // namespace
