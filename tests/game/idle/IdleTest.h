#pragma once
// The smallest idle-economy scenes: objects are built inside one batch, as a
// scene load builds them, and a frame is stepped so that Start has run.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataAsset.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

namespace idle_test {

class IdleTest : public ::testing::Test {
 protected:
  // Declared before the world so that they outlive every component.
  std::vector<std::unique_ptr<engine::DataAsset>> assets_;
  testing_support::TestWorld tw;

  template <class T>
  T* Asset() {
    auto asset = std::make_unique<T>();
    T* raw = asset.get();
    assets_.push_back(std::move(asset));
    return raw;
  }
  // Components are added with their fields set before Awake, like loaded ones.
  void Build(const std::function<void()>& fill) {
    tw.world.BeginBatch();
    fill();
    tw.world.EndBatch();
    tw.Step();
  }
  template <class T>
  static T* Add(const std::string& name) {
    return engine::SceneObject::Create(name)->AddComponent<T>();
  }
};

}  // namespace idle_test
