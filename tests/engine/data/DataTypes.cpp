/*
 * Makes the fixture's types known to the reflection system, so that content files can name them
 * and fill their fields. The registrations are static objects that do their work during static
 * initialisation, from top to bottom, so no test has to call anything. Content uses the names
 * given here, which can differ from the C++ ones: Settings is "TestSettings" and Catalog is
 * "TestCatalog".
 */
#include "engine/data/Reflect.h"
#include "tests/engine/data/DataFixture.h"

namespace data_test {

static engine::EnumRegistration<Mode> modeEnum("Mode", {{"Idle", Mode::Idle}, {"Run", Mode::Run}, {"Jump", Mode::Jump}});

static engine::TypeRegistration<Entry> entryType("Entry", [](auto& t) {
  t.Field("key", &Entry::key);
  t.Field("amount", &Entry::amount);
  t.Field("where", &Entry::where);
});

static engine::TypeRegistration<Settings> settingsType("TestSettings", [](auto& t) {
  t.template Base<engine::DataAsset>();
  t.Field("gravity", &Settings::gravity);
  t.Field("fallback", &Settings::fallback);
});

// Members left out here, such as notSerialized and awakeCount, have no name that content could
// set. Bump is registered so that an onDone entry can call it by name.
static engine::TypeRegistration<Holder> holderType("Holder", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Field("count", &Holder::count);
  t.Field("speed", &Holder::speed);
  t.Field("label", &Holder::label);
  t.Field("offset", &Holder::offset);
  t.Field("tint", &Holder::tint);
  t.Field("mode", &Holder::mode);
  t.Field("target", &Holder::target);
  t.Field("peer", &Holder::peer);
  t.Field("prefab", &Holder::prefab);
  t.Field("settings", &Holder::settings);
  t.Field("entries", &Holder::entries);
  t.Field("onDone", &Holder::onDone);
  t.Method("Bump", &Holder::Bump);
});

static engine::TypeRegistration<Catalog> catalogType("TestCatalog", [](auto& t) {
  t.template Base<engine::DataAsset>();
  t.Field("holder", &Catalog::holder);
});

static engine::TypeRegistration<Needy> needyType("Needy", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.Required("partner", &Needy::partner);
});

static engine::TypeRegistration<Seeker> seekerType("Seeker", [](auto& t) {
  t.template Base<engine::Behaviour>();
  t.template RequiresInScene<Holder>();
});

}  // namespace data_test
