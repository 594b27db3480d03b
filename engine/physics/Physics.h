// Shorthands for the running engine's PhysicsWorld, the way game code asks physics
// questions: ray casts, overlaps and the layer collision matrix. Static; each call goes to
// Engine::Get().Service<PhysicsWorld>() (created on first use).
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Layers.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsWorld;

class Physics {
 public:
  static constexpr LayerMask kAllLayers{0xFFFFFFFFu};
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // Rays: direction need not be unit length; maxDistance in m (rays are cut at 10 km).
  // The nearest hit of a collider on a layer of layerMask.
  static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                           float maxDistance = kInfinity, LayerMask layerMask = kAllLayers,
                                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // Every collider along the ray once, nearest first.
  static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance = kInfinity, LayerMask layerMask = kAllLayers,
                                            QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
  // The colliders that overlap a ball (radius in m).
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

  // Layer collision matrix (from assets/config/Physics.json).
  static bool LayersCollide(int a, int b);
  // Throws std::out_of_range for layers outside 0–31.
  static void SetLayerCollision(int a, int b, bool collide);

  // Queries see poses as of the last physics step; this hands moved colliders over now.
  static void SyncTransforms();

  static PhysicsWorld& World();
};

}  // namespace engine
