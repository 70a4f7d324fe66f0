/*
 * Drives a save manager through a stepped test world and compares what it stores with exact JSON
 * text. A typical case stores a text, creates the manager and some counters bound to entities,
 * steps the world once so that the start-up load runs, then changes a counter and reads the stored
 * text back. A change made with true asks for a save at once and needs FinishSave before the text
 * is checked; a plain change waits for the periodic check. Entities and keys come out in sorted
 * order, so the expected strings are written that way too.
 */
#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "game/save/SavedObjectController.h"
#include "tests/game/save/SaveFixture.h"

namespace save_test {
namespace {

using EntitySaveSystem::SavedObjectController;
using engine::LogLevel;

// Records what a listener held when its own Start ran.
class StartProbe : public engine::Behaviour {
 public:
  // Has to be assigned before the first Step, because Start dereferences it without a check.
  engine::Ref<Counter> watched;
  // Starts at -1, which is neither the counter's initial 1 nor the stored 7, so a Start that did
  // not run is told apart from one that ran too early.
  int seen = -1;
  void Start() override { seen = watched->value; }
};

// The probe is created first and the manager last, so creation order alone would not put the load
// ahead of the probe's Start. Seeing 7 rather than 1 there shows that the load went first.
TEST_F(SaveScene, StartUpLoadReachesListenersBeforeAnyOtherStart) {
  StoreText(R"({"entities":{"hero":{"data":{"value":7}}}})");
  tw.world.BeginBatch();
  auto* probe = engine::SceneObject::Create("Probe")->AddComponent<StartProbe>();
  Counter* counter = MakeCounter(MakeEntity("hero"), "value", 1);
  probe->watched = counter;
  MakeManager();
  tw.world.EndBatch();
  EXPECT_EQ(counter->value, 1) << "registering on creation reads nothing yet";
  tw.Step();
  EXPECT_EQ(probe->seen, 7);
  EXPECT_EQ(log.Count(LogLevel::Info, "[SaveManager::LoadData] save_data"), 1u);
}

// The text knows nothing of "hero", yet its counter still gets one load call and keeps its 3.
// "other" has no entity in the scene, and its record must survive the save unchanged instead of
// being dropped.
TEST_F(SaveScene, EntityMissingFromTheTextGetsARecordAndKeepsItsValues) {
  StoreText(R"({"entities":{"other":{"data":{"x":1}}}})");
  MakeManager();
  Counter* counter = MakeCounter(MakeEntity("hero"), "value", 3);
  tw.Step();
  EXPECT_EQ(counter->value, 3);
  EXPECT_EQ(counter->loads, 1);
  counter->Set(4, true);
  FinishSave();
  EXPECT_EQ(Stored(), R"({"entities":{"hero":{"data":{"value":4}},"other":{"data":{"x":1}}}})");
}

// The second counter registers after the load, when the entity already has its record, so it reads
// 8 without another Step. That delivery goes to the whole entity: the first counter falls back
// from 99 to the record's 7, since its change was not marked dirty.
TEST_F(SaveScene, ListenerRegisteringUnderARecordReadsAtOnceAndEarlierOnesReadAgain) {
  StoreText(R"({"entities":{"hero":{"data":{"a":7,"b":8}}}})");
  MakeManager();
  SavedEntity* hero = MakeEntity("hero");
  Counter* first = MakeCounter(hero, "a");
  tw.Step();
  first->value = 99;  // changed without being marked dirty
  Counter* late = MakeCounter(hero, "b");
  EXPECT_EQ(late->value, 8);
  EXPECT_EQ(first->value, 7);
}

// The second argument of MakeEntity makes the entity ignored. Its savedData stays null after the
// load, and the 5 from the text is written back as it was, so the 6 set in the scene does not
// reach the store.
TEST_F(SaveScene, IgnoredEntityIsNeitherLoadedNorSaved) {
  StoreText(R"({"entities":{"ghost":{"data":{"value":5}}}})");
  MakeManager();
  SavedEntity* ghost = MakeEntity("ghost", true);
  Counter* ignored = MakeCounter(ghost, "value", 1);
  Counter* kept = MakeCounter(MakeEntity("hero"), "value", 2);
  tw.Step();
  EXPECT_EQ(ignored->value, 1);
  EXPECT_EQ(ghost->savedData, nullptr);
  ignored->Set(6);
  kept->Set(3, true);
  FinishSave();
  EXPECT_EQ(ignored->saves, 0);
  EXPECT_EQ(Stored(), R"({"entities":{"ghost":{"data":{"value":5}},"hero":{"data":{"value":3}}}})");
}

// Dirtiness belongs to the entity, not to the listener. Marking b also writes the unmarked 1 of a,
// while the 5 in the other entity stays out. "quiet" still appears in the text, with an empty
// record.
TEST_F(SaveScene, OnlyDirtyEntitiesWrite) {
  MakeManager();
  SavedEntity* hero = MakeEntity("hero");
  Counter* a = MakeCounter(hero, "a");
  Counter* b = MakeCounter(hero, "b");
  Counter* quiet = MakeCounter(MakeEntity("quiet"), "q");
  tw.Step();
  a->value = 1;  // not marked
  quiet->value = 5;
  b->Set(2, true);  // marks the entity: every listener of it writes
  FinishSave();
  EXPECT_EQ(Stored(), R"({"entities":{"hero":{"data":{"a":1,"b":2}},"quiet":{"data":{}}}})");
  EXPECT_EQ(quiet->saves, 0);
}

// The id changes after the load has tied the entity to the record under "old". The save has to
// move that record to "new" and leave no "old" behind, without touching its neighbour.
TEST_F(SaveScene, AnEntityWhoseIdChangedSavesUnderItsNewId) {
  StoreText(R"({"entities":{"old":{"data":{"value":3}},"other":{"data":{"value":9}}}})");
  MakeManager();
  SavedEntity* hero = MakeEntity("old");
  Counter* counter = MakeCounter(hero);
  tw.Step();
  ASSERT_EQ(counter->value, 3);
  hero->SetId("new");
  counter->Set(4, true);
  FinishSave();
  EXPECT_EQ(Stored(), R"({"entities":{"new":{"data":{"value":4}},"other":{"data":{"value":9}}}})");
  // The record stays the one the listeners write into.
  counter->Set(5, true);
  FinishSave();
  EXPECT_EQ(Stored(), R"({"entities":{"new":{"data":{"value":5}},"other":{"data":{"value":9}}}})");
}

// Five changes 0.3 s apart take 1.5 s, which ends before the check at 2 s, so nothing is saved
// yet. Another 0.6 s reaches 2.1 s, and the one save that follows holds just the last value, 5.
TEST_F(SaveScene, ChangesWithinOneCheckPeriodGiveOneSave) {
  MakeManager();
  Counter* c = MakeCounter(MakeEntity("hero"));
  tw.Step();  // start-up load and the first check
  for (int v = 1; v <= 5; ++v) {
    c->Set(v);
    tw.StepSeconds(0.3f);
  }
  EXPECT_EQ(SaveLines(), 0u);
  tw.StepSeconds(0.6f);  // past the check at 2 s and the pass that stores
  while (manager->saving) FinishSave();
  EXPECT_EQ(SaveLines(), 1u);
  EXPECT_EQ(Stored(), R"({"entities":{"hero":{"data":{"value":5}}}})");
  tw.StepSeconds(4.0f);
  EXPECT_EQ(SaveLines(), 1u) << "nothing dirty, nothing saved";
}

// With a time scale of 0, ten seconds of stepping do not bring the periodic check round. An
// immediate request does not wait for that clock, and it stores 2, the latest value.
TEST_F(SaveScene, PausedTimeHoldsThePeriodicSaveButNotAnImmediateOne) {
  MakeManager();
  Counter* c = MakeCounter(MakeEntity("hero"));
  tw.Step();
  engine::Time::SetTimeScale(0);
  c->Set(1);
  tw.StepSeconds(10.0f);
  EXPECT_EQ(SaveLines(), 0u);
  c->Set(2, true);
  FinishSave();
  EXPECT_EQ(Stored(), R"({"entities":{"hero":{"data":{"value":2}}}})");
}

// The first save took its text before the second change, so it stores 1 even though the counter
// already holds 2. The refused request leaves isDirty set, and that flag alone makes the next
// check store the 2.
TEST_F(SaveScene, RequestDuringAFlightIsSavedByTheNextCheck) {
  MakeManager();
  Counter* c = MakeCounter(MakeEntity("hero"));
  tw.Step();
  c->Set(1, true);
  ASSERT_TRUE(manager->saving);
  c->Set(2, true);  // dropped: one save at a time
  EXPECT_TRUE(manager->isDirty);
  FinishSave();
  EXPECT_EQ(Stored(), R"({"entities":{"hero":{"data":{"value":1}}}})");
  tw.StepSeconds(2.1f);
  while (manager->saving) FinishSave();
  EXPECT_EQ(Stored(), R"({"entities":{"hero":{"data":{"value":2}}}})");
  EXPECT_EQ(SaveLines(), 2u);
}

// Passing one listener resets the whole tree: b loses its stored 5 as well as a its 4. The
// counters keep their values but are not dirty, so the save writes empty records. The ignored
// entity gets no record at all.
TEST_F(SaveScene, ResetThenSaveStoresEmptyRecords) {
  StoreText(R"({"entities":{"a":{"data":{"value":4}},"b":{"data":{"value":5}}}})");
  MakeManager();
  Counter* a = MakeCounter(MakeEntity("a"));
  MakeCounter(MakeEntity("b"));
  MakeCounter(MakeEntity("skip", true));
  tw.Step();
  ASSERT_EQ(a->value, 4);
  Manager::ResetData(a, true);
  FinishSave();
  EXPECT_EQ(Stored(), R"({"entities":{"a":{"data":{}},"b":{"data":{}}}})");
  EXPECT_EQ(a->value, 4) << "a reset tells no listener";
}

// When Refresh runs, a holds an unsaved 9 while the stored text still says 4. The pending value
// has to be in the record before the record is delivered again, or a would drop back to 4. Being
// in the record is not being stored, so isDirty has to stay set.
TEST_F(SaveScene, RefreshTakesInNewEntitiesAndKeepsWhatWasNotYetSaved) {
  StoreText(R"({"entities":{"a":{"data":{"value":4}}}})");
  MakeManager();
  Counter* a = MakeCounter(MakeEntity("a"));
  tw.Step();
  a->Set(9);  // not yet saved
  Counter* spawned = MakeCounter(MakeEntity("spawned"), "value", 6);
  // Counted after the new counter has registered, so that the difference of one below comes from
  // Refresh alone.
  const int loadsBefore = a->loads;
  Manager::Refresh(spawned);
  EXPECT_EQ(a->loads, loadsBefore + 1) << "every record is delivered again";
  EXPECT_EQ(a->value, 9) << "a re-delivery must not hand back the last save's value";
  EXPECT_TRUE(manager->isDirty) << "the change is still to be stored";
  spawned->Set(7, true);
  FinishSave();
  EXPECT_EQ(Stored(), R"({"entities":{"a":{"data":{"value":9}},"spawned":{"data":{"value":7}}}})");
}

struct StorageCase {
  const char* name;
  Location location;
  std::string key;
};

class SaveStorage : public SaveScene, public ::testing::WithParamInterface<StorageCase> {};

// One body runs for each place and key. The text must be read from and written to the same place,
// under the manager's own key.
TEST_P(SaveStorage, StoresAndLoadsTheText) {
  const StorageCase& s = GetParam();
  StoreText(R"({"entities":{"hero":{"data":{"value":41}}}})", s.location, s.key);
  // The key is set after creation but before the first Step, in time for the start-up load to use
  // it.
  MakeManager(s.location)->saveKey = s.key;
  Counter* c = MakeCounter(MakeEntity("hero"));
  tw.Step();
  EXPECT_EQ(c->value, 41);
  c->Set(42, true);
  FinishSave();
  EXPECT_EQ(Stored(s.location, s.key), R"({"entities":{"hero":{"data":{"value":42}}}})");
  EXPECT_EQ(log.Count(LogLevel::Info, "[SaveManager::SaveData] " + s.key), 1u);
  // The other place is left alone.
  const Location other = s.location == Location::Preferences ? Location::PersistentDataPath : Location::Preferences;
  EXPECT_EQ(Stored(other, s.key), "");
}

// The third case uses a key other than "save_data", so a manager that ignored saveKey would fail
// it.
INSTANTIATE_TEST_SUITE_P(Locations, SaveStorage,
                         ::testing::Values(StorageCase{"Preferences", Location::Preferences, "save_data"},
                                           StorageCase{"File", Location::PersistentDataPath, "save_data"},
                                           StorageCase{"OtherKeyFile", Location::PersistentDataPath, "slot2"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Logging goes off before the first Step, because the start-up load writes a line as well as the
// save.
TEST_F(SaveScene, NoLogLinesUnlessLogging) {
  MakeManager()->logging = false;
  Counter* c = MakeCounter(MakeEntity("hero"));
  tw.Step();
  c->Set(1, true);
  FinishSave();
  EXPECT_TRUE(log.lines().empty());
}

// Without a delivery the counter stays at 0 instead of taking 3. The immediate save still stores a
// text, but it does not call the listener, and the stored 3 gives way to an empty record.
TEST_F(SaveScene, LoadingDisabledDeliversNoRecords) {
  StoreText(R"({"entities":{"hero":{"data":{"value":3}}}})");
  MakeManager()->loadingEnabled = false;
  Counter* c = MakeCounter(MakeEntity("hero"));
  tw.Step();
  EXPECT_EQ(c->value, 0);
  c->Set(5, true);
  FinishSave();
  EXPECT_EQ(c->saves, 0);
  EXPECT_EQ(Stored(), R"({"entities":{"hero":{"data":{}}}})");
}

// SetValue is followed by 2.1 s of stepping, so here the periodic check, not an immediate request,
// has to pick up the 13.
TEST_F(SaveScene, SavedObjectControllerKeepsItsValue) {
  StoreText(R"({"entities":{"box":{"data":{"value":12}}}})");
  MakeManager();
  auto* box = MakeEntity("box")->AddComponent<SavedObjectController>();
  tw.Step();
  EXPECT_EQ(box->value, 12);
  box->SetValue(13);
  tw.StepSeconds(2.1f);
  while (manager->saving) FinishSave();
  EXPECT_EQ(Stored(), R"({"entities":{"box":{"data":{"value":13}}}})");
}

TEST_F(SaveScene, WithoutAManagerChangesAreReportedNotCrashed) {
  Counter* c = MakeCounter(MakeEntity("hero"));
  c->Set(1, true);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "saved entity 'hero'"));
}

// DestroyImmediate removes the counter before the save starts. The save must skip it, so the key
// "gone" is absent from the text while the surviving listener is called once.
TEST_F(SaveScene, AListenerDestroyedSinceItRegisteredIsNotCalledAtTheNextSave) {
  MakeManager();
  SavedEntity* e = MakeEntity("hero");
  Counter* kept = MakeCounter(e, "kept");
  Counter* gone = MakeCounter(e, "gone", 3);
  tw.Step();
  engine::DestroyImmediate(gone);
  kept->Set(5, true);
  FinishSave();
  EXPECT_EQ(kept->saves, 1);
  EXPECT_EQ(Stored(), R"({"entities":{"hero":{"data":{"kept":5}}}})");
}

// The task controller is added first, so the manager finds one on its object when it is added.
// Destroying the manager must also clear Instance, or callers would be left with a dangling
// pointer.
TEST_F(SaveScene, ManagerTakesTheTaskControllerOnItsObjectAndBecomesTheInstance) {
  auto* obj = engine::SceneObject::Create("Save");
  auto* tasks = obj->AddComponent<EntitySaveSystem::TaskController>();
  auto* m = obj->AddComponent<SaveManager>();
  EXPECT_EQ(m->taskController.get(), tasks);
  EXPECT_EQ(SaveManager::Instance(), m);
  engine::DestroyImmediate(m);
  EXPECT_EQ(SaveManager::Instance(), nullptr);
}

// The 36 characters are 32 hex digits and four hyphens, at 8, 13, 18 and 23. isxdigit accepts
// capitals too, hence the extra isupper test; the casts are there because passing a negative char
// to these functions is undefined.
TEST(SavedEntityId, RegenerateIdGivesFreshLowerCaseGuids) {
  testing_support::TestWorld tw;
  auto* e = engine::SceneObject::Create("E")->AddComponent<SavedEntity>();
  e->RegenerateId();
  const std::string first = e->id;
  ASSERT_EQ(first.size(), 36u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) EXPECT_EQ(first[i], '-');
    else EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(first[i])) && !std::isupper(static_cast<unsigned char>(first[i])));
  }
  e->RegenerateId();
  EXPECT_NE(e->id, first);
}

// Growing again from one element gives {1, 0, 0}: the new places are zero, and the 2 and 3 that
// were cut off do not come back.
TEST(FixLength, ShortensOrPads) {
  std::vector<int> v{1, 2, 3};
  Manager::FixLength(v, 1);
  EXPECT_EQ(v, std::vector<int>{1});
  Manager::FixLength(v, 3);
  EXPECT_EQ(v, (std::vector<int>{1, 0, 0}));
}

}  // namespace
}  // namespace save_test
