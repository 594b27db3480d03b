// Small walking units on a tiny navigation level (NavTest's 20 m ground, optionally a
// second ground out of reach): a unit with its agent, movement, carry and animation parts
// and a trigger ball on the unit layer, and targets with or without a collider.
#pragma once

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/nav/NavFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/villagers/UnitAnimationComponent.h"
#include "game/villagers/UnitCarryComponent.h"
#include "game/villagers/UnitMovementComponent.h"

namespace unittest {

using ToolsAndMechanics::Units::UnitAnimationComponent;
using ToolsAndMechanics::Units::UnitCarryComponent;
using ToolsAndMechanics::Units::UnitMovementComponent;

inline constexpr int kUnitLayer = 14;
inline constexpr int kTargetLayer = 12;
inline constexpr int kQuietLayer = 3;  // collides with nothing

struct Unit {
  engine::GameObject* go = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  UnitMovementComponent* mover = nullptr;
  UnitCarryComponent* carrier = nullptr;
  engine::Animator* animator = nullptr;
  engine::Transform* hands = nullptr;
  glm::vec3 Position() const { return go->GetTransform().Position(); }
};

class UnitTest : public navtest::NavTest {
 protected:
  UnitTest() {
    for (int a = 0; a < 32; ++a)
      for (int b = 0; b < 32; ++b) engine::Physics::SetLayerCollision(a, b, false);
    engine::Physics::SetLayerCollision(kUnitLayer, kTargetLayer, true);
  }

  Unit MakeUnit(const glm::vec3& at, bool withAnimator = true, const char* name = "Villager") {
    Unit u;
    u.go = &engine::GameObject::Create(name);
    u.go->SetActive(false);
    u.go->SetLayer(kUnitLayer);
    u.go->GetTransform().SetPosition(at);
    u.agent = &u.go->AddComponent<engine::NavMeshAgent>();
    u.agent->radius = 0.3f;
    u.agent->speed = 4.0f;
    auto& ball = u.go->AddComponent<engine::SphereCollider>();
    ball.isTrigger = true;
    ball.radius = 0.4f;
    u.mover = &u.go->AddComponent<UnitMovementComponent>();
    u.mover->_agent = u.agent;
    auto& hands = engine::GameObject::Create("Hands");
    hands.GetTransform().SetParent(&u.go->GetTransform(), false);
    hands.GetTransform().SetLocalPosition({0, 1.2f, 0});
    u.hands = &hands.GetTransform();
    u.carrier = &u.go->AddComponent<UnitCarryComponent>();
    u.carrier->_rootForCarried = u.hands;
    if (withAnimator) {
      u.animator = &u.go->AddComponent<engine::Animator>();
      u.animator->parameters = {{"IsWalking", false}, {"IsCarrying", false}};
    }
    auto& animation = u.go->AddComponent<UnitAnimationComponent>();
    animation._animator = u.animator;
    animation._movementComponent = u.mover;
    animation._carryComponent = u.carrier;
    u.go->SetActive(true);
    return u;
  }

  // A target object; with a collider, a 2 m box around its pivot on `layer`.
  engine::Transform& MakeTarget(const glm::vec3& at, bool withCollider = false, int layer = kTargetLayer,
                                const char* name = "Target") {
    auto& go = engine::GameObject::Create(name);
    go.SetLayer(layer);
    go.GetTransform().SetPosition(at);
    if (withCollider) {
      auto& box = go.AddComponent<engine::BoxCollider>();
      box.isTrigger = true;
      box.size = {2, 2, 2};
    }
    return go.GetTransform();
  }

  // Steps until `done` holds; the frames it took, or -1.
  template <class Done>
  int StepUntil(const Done& done, int maxFrames = 900) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
      Step();
      if (done()) return frame;
    }
    return -1;
  }
};

}  // namespace unittest
