// Test fixture for the collision world: a fresh engine per test (no Physics.json, so every
// layer collides), helpers that build single-collider objects, and a component that
// records the trigger callbacks its object receives.
#pragma once

#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace physics_test {

// Writes "enter <other object>" / "exit <other object>" for each callback.
class TriggerLog : public engine::Component {
 public:
  // The name is copied into the entry during the callback, so the log can still be read after the
  // other object is destroyed.
  void OnTriggerEnter(engine::Collider& other) override { events.push_back("enter " + other.GetGameObject().Name()); }
  void OnTriggerExit(engine::Collider& other) override { events.push_back("exit " + other.GetGameObject().Name()); }
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

// Base of the physics tests. Its helpers return references to components owned by their game
// objects, so a reference must not be used once its object is destroyed.
class PhysicsTest : public testing_support::EngineTest {
 protected:
  engine::PhysicsWorld& World() { return Engine().Service<engine::PhysicsWorld>(); }

  engine::SphereCollider& Sphere(const std::string& name, const glm::vec3& position, float radius,
                                 bool trigger = false, int layer = 0) {
    engine::GameObject& go = Object(name, position, layer);
    // AddComponent comes before the fields are set, so ApplyChanges has to follow them. Without it
    // a query made before the next step would not see the requested radius or trigger flag.
    auto& c = go.AddComponent<engine::SphereCollider>();
    c.radius = radius;
    c.isTrigger = trigger;
    c.ApplyChanges();
    return c;
  }
  engine::BoxCollider& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                           bool trigger = false, int layer = 0) {
    engine::GameObject& go = Object(name, position, layer);
    auto& c = go.AddComponent<engine::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    c.ApplyChanges();
    return c;
  }
  static TriggerLog& Log(engine::Collider& c) {
    // A log already on the object is reused, so asking twice neither records a callback twice nor
    // splits the events.
    if (auto* log = c.GetGameObject().GetComponent<TriggerLog>()) return *log;
    return c.GetGameObject().AddComponent<TriggerLog>();
  }

 private:
  static engine::GameObject& Object(const std::string& name, const glm::vec3& position, int layer) {
    engine::GameObject& go = engine::GameObject::Create(name);
    // Layer and position are in place before a collider is added, so it joins the world where the
    // test wants it.
    go.SetLayer(layer);
    go.GetTransform().SetPosition(position);
    return go;
  }
};

// Compares axis by axis, not by distance. A failure is reported at this helper's line, so the
// message prints both vectors to help tell which check failed.
inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, tolerance)))
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", " << expected.y
      << ", " << expected.z << ")";
}

}  // namespace physics_test
