// How the autopilot goes fishing: the nearest swimming fish the tornado could drain and
// still hold while keeping room for the level's objectives, and the point ahead of it where
// the tornado, flying at full speed, meets it. Called by Autopilot when it picks a target.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

class Fish;
class Hurricane;

class FishChase {
 public:
  // Capacity units kept free for the objectives: caught fish stay in the funnel until a
  // beach unloads them.
  static constexpr int kReservedCapacity = 6;

  struct Chase {
    const Fish* fish = nullptr;
    glm::vec3 meetAt{0.0f};
    float distance = 0.0f;  // m on the ground plane, from the tornado to the fish now
  };

  // The nearest fish worth chasing, or nothing. tornadoSpeed in m/s.
  static std::optional<Chase> Nearest(const Hurricane& hurricane, float tornadoSpeed);
  // Where something at `from` moving at `speed` (m/s) catches up with a fish at `fishAt`
  // swimming at `fishVelocity` (m/s), on the ground plane.
  static glm::vec3 Lead(const glm::vec3& fishAt, const glm::vec3& fishVelocity, const glm::vec3& from, float speed);
};
