/*
 * Gives each test its own engine, lets it spawn objects from JSON and steps time by hand. A test
 * attaches a recorder to an object, runs some frames and reads back the contacts that were stored.
 */
#pragma once
// A live engine with an empty active scene for physics and vehicle tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/vehicle/VehicleComponents.h"

namespace physics_test {

// Remembers the enter events its object received.
struct EventRecorder : engine::Component {
  struct Entry {
    std::string other;
    std::string tag;
    std::string firstChild;
    glm::vec3 normal;
  };
  std::vector<Entry> triggers;
  std::vector<Entry> collisions;
  static Entry Describe(const engine::ContactInfo& c) {
    // The object may have no children, in which case firstChild stays empty. The entry holds
    // copies, so it can be read after the other object is gone.
    engine::Transform* child = c.other->transform().GetChild(0);
    return {c.other->name, c.other->tag, child ? child->gameObject()->name : "", c.normal};
  }
  void OnTriggerEnter(const engine::ContactInfo& c) override { triggers.push_back(Describe(c)); }
  void OnCollisionEnter(const engine::ContactInfo& c) override { collisions.push_back(Describe(c)); }
};

class PhysicsScene : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<engine::Engine>();
    // Component types are registered before a test can spawn, because the JSON refers to them by
    // name.
    engine::RegisterRenderComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterVehicleComponents();
    engine_->scenes().Register("Test", [](engine::Scene&) {});
    engine_->scenes().LoadSceneNow("Test");
  }
  void TearDown() override { engine_.reset(); }

  engine::GameObject* Spawn(const nlohmann::json& def) {
    engine::Scene& s = *engine_->scenes().activeScene();
    engine::GameObject* o = engine::SceneFile::Spawn(def, "test", s, nullptr);
    o->RunAwakeAndEnable();
    return o;
  }
  // Without this overload a text would convert to a JSON string value instead of being parsed.
  engine::GameObject* Spawn(const char* json) { return Spawn(nlohmann::json::parse(json)); }
  void Frames(int n) {
    // Sixty calls advance about one second.
    for (int i = 0; i < n; ++i) engine_->Frame(1.0f / 60.0f);
  }
  engine::GameObject* Ground() {
    // One unit high and centred at -0.5, so the top lies at y = 0.
    return Spawn(R"({"name": "Ground", "position": [0, -0.5, 0],
      "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]})");
  }

  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace physics_test
