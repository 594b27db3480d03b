// Tiny navigation levels built in code: a 20 m square ground at the origin, an optional
// 4 m × 3 m × 4 m box in its middle, a surface and agents, on a real engine stepped at
// 1/60 s.
#pragma once

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"
#include "support/EngineFixture.h"

namespace navtest {

inline constexpr float kGroundHalf = 10.0f;
inline constexpr float kBoxHalf = 2.0f;
inline constexpr float kBoxHeight = 3.0f;  // taller than agents, so nothing fits under its top

class NavTest : public testing_support::EngineTest {
 public:  // tables of cases build their levels through these

  engine::NavMeshSource& Plane(const glm::vec3& position, float sizeX, float sizeZ, const char* name = "Ground") {
    auto& go = engine::GameObject::Create(name);
    go.GetTransform().SetPosition(position);
    auto& s = go.AddComponent<engine::NavMeshSource>();
    s.shape = engine::NavMeshSourceShape::Plane;
    s.size = {sizeX, 0.0f, sizeZ};
    return s;
  }
  engine::NavMeshSource& Ground() { return Plane({0, 0, 0}, 2 * kGroundHalf, 2 * kGroundHalf); }
  engine::NavMeshSource& Box(const glm::vec3& center, const glm::vec3& size, const char* name = "Box") {
    auto& go = engine::GameObject::Create(name);
    go.GetTransform().SetPosition(center);
    auto& s = go.AddComponent<engine::NavMeshSource>();
    s.shape = engine::NavMeshSourceShape::Box;
    s.size = size;
    return s;
  }
  // The box standing on the ground in the middle of the level.
  engine::NavMeshSource& Obstacle() {
    return Box({0, kBoxHeight / 2, 0}, {2 * kBoxHalf, kBoxHeight, 2 * kBoxHalf}, "Obstacle");
  }
  engine::NavMeshSurface& Surface(const char* name = "Surface") {
    return engine::GameObject::Create(name).AddComponent<engine::NavMeshSurface>();
  }
  engine::NavMeshAgent& Agent(const glm::vec3& position, const char* name = "Agent") {
    auto& go = engine::GameObject::Create(name);
    go.GetTransform().SetPosition(position);
    return go.AddComponent<engine::NavMeshAgent>();
  }
  // Ground, obstacle and surface, with the mesh built by the first frame.
  void Level() {
    Ground();
    Obstacle();
    Surface();
    Step();
  }
  engine::NavMeshWorld& World() { return Engine().Service<engine::NavMeshWorld>(); }
  static bool InsideObstacle(const glm::vec3& p, float margin = 0.0f) {
    return std::abs(p.x) < kBoxHalf - margin && std::abs(p.z) < kBoxHalf - margin && p.y < kBoxHeight;
  }
};

}  // namespace navtest
