// The Bullet side of one collider: its collision object, its shape, its leaf in the bounds
// tree of its layer and the values last handed to Bullet (pose stamp, scale, shape key,
// layer, trigger flag), so the PhysicsWorld can tell what changed. Created by
// Collider::EnsureBodyForEngine on first enable, kept while the collider lives; only the
// PhysicsWorld reads and writes it. Engine internal.
#pragma once

#include <cstdint>
#include <memory>

#include <btBulletCollisionCommon.h>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Collider;
class GameObject;
class Transform;

// A built shape and the triangle data a mesh shape points into.
// The mesh is declared first so that the shape pointing into it goes first.
struct ColliderShape {
  std::unique_ptr<btTriangleMesh> mesh;
  std::unique_ptr<btCollisionShape> shape;
  explicit operator bool() const { return shape != nullptr; }
};

class ColliderBody {
 public:
  explicit ColliderBody(Collider& owner);
  ColliderBody(const ColliderBody&) = delete;
  ColliderBody& operator=(const ColliderBody&) = delete;

  static ColliderBody* Of(const btCollisionObject* object) {
    return object ? static_cast<ColliderBody*>(object->getUserPointer()) : nullptr;
  }

  Collider& owner;
  const GameObject& gameObject;
  const Transform& transform;
  btCollisionObject object;
  ColliderShape shape;

  // Values last handed to Bullet.
  std::uint64_t stamp = 0;
  glm::vec3 scale{0.0f};
  glm::vec3 center{0.0f};
  glm::vec4 shapeKey{0.0f};
  int layer = 0;
  bool trigger = false;

  // Bookkeeping of the PhysicsWorld.
  btVector3 boundsMin{0, 0, 0};       // the world box of the pose last handed over
  btVector3 boundsMax{0, 0, 0};
  btDbvtNode* leaf = nullptr;         // in the bounds tree of treeLayer
  int treeLayer = -1;
  std::uint64_t changedInSearch = 0;  // the contact search that must retest its pairs
  std::int32_t worldSlot = -1;        // index in the list of colliders in the world
  std::int32_t movingSlot = -1;       // index in the list of moving colliders
  bool isStatic = false;              // as read when it joined the world
  // Its layer collides with nothing: no contact search looks at it, and its bounds are
  // brought up to date only when a query could see it.
  bool dormant = false;
  bool inWorld = false;
};

}  // namespace engine
