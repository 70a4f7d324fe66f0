#pragma once
// Types and a temporary assets folder for the content loading tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/data/DataAsset.h"
#include "engine/data/TemplateRef.h"
#include "engine/events/HookableEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "tests/support/TestWorld.h"

namespace data_test {

enum class Mode { Idle = 0, Run = 1, Jump = 2 };

struct Entry {
  std::string key;
  int amount = 0;
  engine::Ref<engine::Transform> where;
};

class Settings : public engine::DataAsset {
 public:
  float gravity = 9.8f;
  engine::Ref<Settings> fallback;
};

class Holder : public engine::Behaviour {
 public:
  int count = -1;
  float speed = 0;
  std::string label;
  engine::Vector3 offset;
  engine::Color tint;
  Mode mode = Mode::Idle;
  engine::Ref<engine::Transform> target;
  engine::Ref<Holder> peer;
  engine::Ref<engine::SceneObject> prefab;
  engine::Ref<Settings> settings;
  std::vector<Entry> entries;
  engine::HookableEvent<> onDone;
  int notSerialized = 0;
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
  void Bump() { ++count; }
};

// Names templates that a run may never spawn.
class Catalog : public engine::DataAsset {
 public:
  engine::TemplateRef<Holder> holder;
};

// Cannot work without its partner.
class Needy : public engine::Behaviour {
 public:
  engine::Ref<Holder> partner;
};

// Looks a Holder up in the scene by type.
class Seeker : public engine::Behaviour {};

class DataTest : public ::testing::Test {
 protected:
  DataTest() { engine::AssetDatabase::Get().SetRoot(assets.path()); }
  ~DataTest() override { engine::AssetDatabase::Get().Clear(); }
  testing_support::TestWorld tw;
  testing_support::TempDir assets;
};

}  // namespace data_test
