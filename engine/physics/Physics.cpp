/*
 * Passes each call on to the PhysicsWorld service, looked up afresh by World(), and keeps no state
 * of its own. The list queries hand the world a local vector to fill and return it by value, empty
 * when nothing is hit.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld& Physics::World() { return Engine::Get().Service<PhysicsWorld>(); }

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                           LayerMask layerMask, QueryTriggerInteraction triggers) {
  return World().Raycast(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            LayerMask layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  World().RaycastAll(origin, direction, maxDistance, layerMask, triggers, hits);
  return hits;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> found;
  World().OverlapSphere(center, radius, layerMask, triggers, found);
  return found;
}

bool Physics::LayersCollide(int a, int b) { return World().LayersCollide(a, b); }

// A changed pair does not re-file colliders at once: the world does that at its next sync, valid
// query or added collider.
void Physics::SetLayerCollision(int a, int b, bool collide) { World().SetLayerCollision(a, b, collide); }

void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace engine
