#pragma once
// The smallest arcade floor: two currencies under an idle manager, resource
// types, pieces, collectibles and staged templates for generators. Frames
// are 0.02 s, so every frame has exactly one physics step.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/promise/Promise.h"
#include "engine/scene/Time.h"
#include "game/arcade/CollectibleController.h"
#include "game/arcade/GeneratorAnimation.h"
#include "game/arcade/InteractionActor.h"
#include "game/arcade/ResourceController.h"
#include "game/arcade/ResourceType.h"
#include "game/idle/CurrencyController.h"
#include "game/idle/CurrencyData.h"
#include "game/idle/IdleManager.h"
#include "tests/support/TestWorld.h"

namespace arcade_test {

// Records each piece it is asked to animate and where to; resolves at once
// unless held.
class RecordingAnimation : public GeneratorAnimation {
 public:
  bool hold = false;
  std::vector<long long> frames;
  std::vector<engine::Transform*> targets;
  std::vector<engine::Promise<>> held;
  engine::Promise<> Animate(const GeneratorAnimationData& data) override {
    frames.push_back(engine::Time::frameCount());
    targets.push_back(data.to.get());
    engine::Promise<> p;
    if (hold) held.push_back(p);
    else p.Resolve();
    return p;
  }
};

class ArcadeTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 0.02f;
  // Declared before the world so that they outlive every component.
  std::vector<std::unique_ptr<engine::DataAsset>> assets_;
  testing_support::TestWorld tw;
  // Staged templates go before the world does.
  std::vector<std::unique_ptr<engine::SceneObject>> templates_;

  template <class T>
  T* Asset() {
    auto asset = std::make_unique<T>();
    T* raw = asset.get();
    assets_.push_back(std::move(asset));
    return raw;
  }

  IdleFramework::CurrencyData* coinsData = Asset<IdleFramework::CurrencyData>();
  IdleFramework::CurrencyData* gemsData = Asset<IdleFramework::CurrencyData>();
  ResourceType* coin = Asset<ResourceType>();
  ResourceType* gem = Asset<ResourceType>();
  IdleFramework::CurrencyController* coins = nullptr;
  IdleFramework::CurrencyController* gems = nullptr;

  void MakeEconomy() {
    coinsData->id = "coins";
    gemsData->id = "gems";
    tw.world.BeginBatch();
    coins = engine::SceneObject::Create("Coins")->AddComponent<IdleFramework::CurrencyController>();
    coins->id = "coins";
    coins->currencyData = coinsData;
    gems = engine::SceneObject::Create("Gems")->AddComponent<IdleFramework::CurrencyController>();
    gems->id = "gems";
    gems->currencyData = gemsData;
    auto* idle = engine::SceneObject::Create("Idle")->AddComponent<IdleFramework::IdleManager>();
    idle->currencies = {coins, gems};
    tw.world.EndBatch();
    Frames();
  }

  IdleFramework::CurrencyAmount Coins(float value) {
    IdleFramework::CurrencyAmount a(coinsData);
    a.value = value;
    return a;
  }
  IdleFramework::CurrencyAmount Gems(float value) {
    IdleFramework::CurrencyAmount a(gemsData);
    a.value = value;
    return a;
  }

  // A trigger box on `obj`, as pay pads have.
  static void AddTriggerBox(engine::SceneObject* obj, const engine::Vector3& size) {
    auto* box = obj->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
  }
  // A player far from everything, with a kinematic body so that it is
  // reported entering trigger volumes.
  InteractionActor* MakePlayer() {
    engine::SceneObject* p = engine::SceneObject::Create("Player");
    p->transform().SetPosition(engine::Vector3(100, 0, 0));
    auto* body = p->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    p->AddComponent<engine::BoxCollider>()->size = engine::Vector3(0.5f, 0.5f, 0.5f);
    auto* actor = p->AddComponent<InteractionActor>();
    actor->actorType = InteractionActorType::Player;
    return actor;
  }

  // A piece with a content child, on `obj` (a new root when none).
  ResourceController* MakePiece(ResourceType* type, float value, engine::SceneObject* obj = nullptr) {
    if (!obj) obj = engine::SceneObject::Create("Piece");
    engine::SceneObject* content = tw.world.CreateObject("Content", &obj->transform());
    auto* piece = obj->AddComponent<ResourceController>();
    piece->resourceType = type;
    piece->content = &content->transform();
    piece->amount = Coins(value);
    if (type == gem) piece->amount.currencyData = gemsData;
    return piece;
  }

  // A collectible (sphere collider on its own object) holding a child piece.
  CollectibleController* MakeCollectible(ResourceType* type, float value, const engine::Vector3& at,
                                         float delay = 0) {
    engine::SceneObject* obj = engine::SceneObject::Create("Collectible");
    obj->transform().SetPosition(at);
    obj->SetActive(false);
    obj->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    auto* c = obj->AddComponent<CollectibleController>();
    c->collectDelay = delay;
    c->resource = MakePiece(type, value, tw.world.CreateObject("Piece", &obj->transform()));
    obj->SetActive(true);
    return c;
  }

  // A staged template object (never part of the scene), like a template file.
  engine::SceneObject* Template(const std::string& name) {
    templates_.push_back(engine::World::CreateStagedObject(name));
    return templates_.back().get();
  }

  void Frames(int n = 1) { tw.Step(n, kFrame); }
};

}  // namespace arcade_test
