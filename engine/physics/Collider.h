// Base of the collision shapes on scene objects (box, sphere, capsule, static mesh).
// Added with AddComponent or from scene data; while enabled and active it is part of the
// PhysicsWorld, which reports its trigger contacts and lets rays and overlaps find it.
// Game code asks it for its closest point and bounds; its layer is its object's layer.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/RendererBounds.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class ColliderBody;
struct ColliderShape;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  // Authored fields
  bool isTrigger = false;   // reports enter/exit instead of being a solid
  glm::vec3 center{0.0f};   // m, local space
  // Scenery that never moves: its pose, shape and layer are read when it is enabled (or
  // on ApplyChanges) and cost nothing per frame after that.
  bool isStatic = false;

  // Queries, on the transform as it is now.
  // The point of the collider nearest to worldPoint; worldPoint itself when it is inside.
  virtual glm::vec3 ClosestPoint(const glm::vec3& worldPoint) const = 0;
  // The world-space box around the collider.
  virtual engine::Bounds Bounds() const = 0;
  // The collider's centre in world space.
  glm::vec3 WorldCenter() const;
  int Layer() const;
  // The world-space scale that the shape follows (absolute values).
  glm::vec3 WorldScale() const;
  virtual bool IsStatic() const { return isStatic; }

  // Re-reads pose, shape, layer and trigger flag now (and joins the world if it could not
  // be built before). Moving colliders are re-read every physics step anyway; static ones
  // only here and when enabled.
  void ApplyChanges();
  // True while the physics world holds it (enabled, active, with a valid shape).
  bool IsInWorld() const;

  static void Describe(TypeInfo<Collider>& t);

  // Lifecycle
  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

  // Engine only: the shape the physics world builds for it, scaled by the transform's
  // world scale (absolute values); empty when the collider cannot be built (logged).
  virtual ColliderShape BuildShapeForEngine(const glm::vec3& worldScale) const = 0;
  // The authored shape values; a change makes the physics world rebuild the shape.
  virtual glm::vec4 ShapeKeyForEngine() const = 0;
  ColliderBody* BodyForEngine() const { return body_.get(); }
  ColliderBody& EnsureBodyForEngine();

 private:
  std::unique_ptr<ColliderBody> body_;
};

}  // namespace engine
