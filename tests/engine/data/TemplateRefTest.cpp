// Template references that load on first use: what the running program
// saves by not reading every level, and what it must still report.
#include <gtest/gtest.h>

#include <string>

#include "engine/data/ContentCheck.h"
#include "engine/platform/LogCapture.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/data/DataFixture.h"

using engine::AssetDatabase;
using engine::LogCapture;
using engine::LogLevel;

namespace data_test {
namespace {

class DeferredTemplates : public DataTest {
 protected:
  DeferredTemplates() { AssetDatabase::Get().DeferTemplateReferences(true); }
  ~DeferredTemplates() override { AssetDatabase::Get().DeferTemplateReferences(false); }
  Catalog* LoadCatalog(const std::string& reference) {
    assets.Write("data/Catalog.json", R"({"type": "TestCatalog", "holder": )" + reference + "}");
    engine::LoadErrors errors;
    auto* catalog = AssetDatabase::Get().Load<Catalog>("Catalog", &errors);
    for (auto& e : errors) ADD_FAILURE() << e.ToString();
    return catalog;
  }
};

// The file is written only after the asset has loaded: had the load read it,
// the missing file would have failed the asset.
TEST_F(DeferredTemplates, TheTemplateIsReadOnFirstUseAsTheOneSharedInstance) {
  Catalog* catalog = LoadCatalog(R"({"template": "templates/Shop.json"})");
  ASSERT_NE(catalog, nullptr);
  EXPECT_TRUE(catalog->holder.pending());
  EXPECT_TRUE(catalog->holder.IsSet());
  assets.Write("templates/Shop.json", R"({"name": "Shop", "components": [{"type": "Holder", "count": 7}]})");

  Holder* holder = catalog->holder.get();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->count, 7);
  EXPECT_EQ(holder->sceneObject().name(), "Shop");
  EXPECT_FALSE(catalog->holder.pending());
  EXPECT_EQ(catalog->holder.get(), holder);
  EXPECT_EQ(&holder->sceneObject(), AssetDatabase::Get().LoadTemplate("templates/Shop.json"));
}

struct BadTemplateCase {
  const char* name;
  const char* file;  // written as templates/Bad.json, or nothing
  const char* logged;
};

class BadDeferredTemplate : public DeferredTemplates, public ::testing::WithParamInterface<BadTemplateCase> {};

TEST_P(BadDeferredTemplate, LogsItsFileOnceAtFirstUseAndReadsAsNone) {
  Catalog* catalog = LoadCatalog(R"({"template": "templates/Bad.json"})");
  ASSERT_NE(catalog, nullptr);
  if (*GetParam().file) assets.Write("templates/Bad.json", GetParam().file);
  LogCapture log;
  EXPECT_FALSE(catalog->holder);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "templates/Bad.json")) << "the error names the template file";
  EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().logged));
  const std::size_t errors = log.Count(LogLevel::Error);
  EXPECT_EQ(catalog->holder.get(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), errors) << "a second use logs nothing more";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadDeferredTemplate,
    ::testing::Values(BadTemplateCase{"Missing", "", "could not be loaded"},
                      BadTemplateCase{"Malformed", "{\"name\": ", "malformed JSON"},
                      BadTemplateCase{"UnknownField", R"({"components": [{"type": "Holder", "cuont": 1}]})",
                                      "Holder.cuont: unknown field"},
                      BadTemplateCase{"RootLacksTheType", R"({"name": "Bare"})", "has no data_test::Holder on its root"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only a plain template path waits; any other form is read, and refused,
// while the asset loads, deferral or not.
struct ReadNowCase {
  const char* name;
  const char* reference;
  const char* error;
};

class ReadNowReference : public DataTest, public ::testing::WithParamInterface<std::tuple<ReadNowCase, bool>> {};

TEST_P(ReadNowReference, FailsTheAssetAsItLoads) {
  const auto& [c, deferring] = GetParam();
  AssetDatabase::Get().DeferTemplateReferences(deferring);
  assets.Write("data/Catalog.json", std::string(R"({"type": "TestCatalog", "holder": )") + c.reference + "}");
  engine::LoadErrors errors;
  EXPECT_EQ(AssetDatabase::Get().LoadAsset("Catalog", &errors), nullptr);
  AssetDatabase::Get().DeferTemplateReferences(false);
  std::string all;
  for (auto& e : errors) all += e.ToString() + "\n";
  EXPECT_NE(all.find(c.error), std::string::npos) << all;
  EXPECT_NE(all.find("data/Catalog.json"), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNowReference,
    ::testing::Combine(
        ::testing::Values(ReadNowCase{"LeavingTheAssets", R"({"template": "../Shop.json"})", "leaves the assets folder"},
                          ReadNowCase{"NotAString", R"({"template": 3})", "must be a string"},
                          ReadNowCase{"UnknownKey", R"({"template": "templates/Shop.json", "kind": 1})",
                                      "unknown key \"kind\""}),
        ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Deferring" : "_Eager");
    });

// Without deferral (tests, tools) a bad template fails its referrer at once,
// as any reference does.
TEST_F(DataTest, WithoutDeferralAMissingTemplateFailsTheAssetThatNamesIt) {
  assets.Write("data/Catalog.json", R"({"type": "TestCatalog", "holder": {"template": "templates/Gone.json"}})");
  engine::LoadErrors errors;
  EXPECT_EQ(AssetDatabase::Get().LoadAsset("Catalog", &errors), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back().file, "data/Catalog.json");
  EXPECT_EQ(errors.back().field, "TestCatalog.holder");
  EXPECT_NE(errors.back().message.find("templates/Gone.json"), std::string::npos);
}

// The running program defers; its `game check` must still tie a bad
// template to the asset that names it, and leave the program deferring.
TEST_F(DeferredTemplates, TheContentCheckLoadsEveryReferencedTemplateWithItsReferrer) {
  assets.Write("data/Catalog.json", R"({"type": "TestCatalog", "holder": {"template": "templates/Bare.json"}})");
  assets.Write("templates/Bare.json", R"({"name": "Bare"})");
  bool named = false;
  for (auto& e : engine::ContentCheck::CheckAll())
    named = named || (e.file == "data/Catalog.json" && e.message.find("templates/Bare.json") != std::string::npos &&
                      e.message.find("has no") != std::string::npos);
  EXPECT_TRUE(named);
  EXPECT_TRUE(AssetDatabase::Get().defersTemplateReferences());
}

}  // namespace
}  // namespace data_test
