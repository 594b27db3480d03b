/*
 * Holds a triangle mesh, turns it into the shape the physics world collides with, and answers
 * closest-point and bounds questions in world space. Validate gates both the shape and the closest
 * point, so a bad mesh never reaches Bullet. WorldVertex applies scale, rotation and centre for
 * the direct questions, while the built shape takes the scale alone.
 */
#include "engine/physics/MeshCollider.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ClosestPoints.h"
#include "engine/physics/ColliderBody.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles) {
  vertices = std::move(newVertices);
  triangles = std::move(newTriangles);
  // The version is part of the shape key, so swapping one mesh of 4 vertices and 6 indices for
  // another of the same size still reads as a change.
  ++version_;
  ApplyChanges();
}

glm::vec3 MeshCollider::WorldVertex(int index) const {
  const glm::vec3& v = vertices[static_cast<std::size_t>(index)];
  return WorldCenter() + GetTransform().Rotation() * (v * WorldScale());
}

glm::vec3 MeshCollider::ClosestPoint(const glm::vec3& worldPoint) const {
  if (!Validate()) return WorldCenter();
  glm::vec3 best = worldPoint;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const glm::vec3 p = closest_points::OnTriangle(worldPoint, WorldVertex(triangles[i]), WorldVertex(triangles[i + 1]),
                                                   WorldVertex(triangles[i + 2]));
    const float d = glm::distance(p, worldPoint);
    if (d < bestDistance) {
      bestDistance = d;
      best = p;
    }
  }
  return best;
}

engine::Bounds MeshCollider::Bounds() const {
  if (vertices.empty()) return engine::Bounds(WorldCenter(), glm::vec3(0.0f));
  engine::Bounds b(WorldVertex(0), glm::vec3(0.0f));
  for (std::size_t i = 1; i < vertices.size(); ++i) b.Encapsulate(WorldVertex(static_cast<int>(i)));
  return b;
}

bool MeshCollider::Validate() const {
  // Six indices over 4 vertices pass if each is 0 to 3; seven fail on the remainder, and an index
  // of 4 names no vertex.
  if (triangles.empty() || triangles.size() % 3 != 0) return false;
  for (int index : triangles)
    if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) return false;
  return true;
}

ColliderShape MeshCollider::BuildShapeForEngine(const glm::vec3& worldScale) const {
  ColliderShape built;
  // One made in code has no mesh until SetMesh: nothing to warn about yet.
  if (vertices.empty() && triangles.empty()) return built;
  if (!Validate()) {
    Log::Warning("MeshCollider on '{}' has {} vertices and {} triangle indices: it needs a multiple of three "
                 "indices, each naming a vertex; fix its mesh. It takes no part in physics until then.",
                 GetGameObject().Name(), vertices.size(), triangles.size());
    return built;
  }
  built.mesh = std::make_unique<btTriangleMesh>();
  for (std::size_t i = 0; i < triangles.size(); i += 3) {
    btVector3 corners[3];
    for (std::size_t k = 0; k < 3; ++k) {
      // Only the scale is baked in: the pose goes to the collision object, so adding it here would
      // apply it twice.
      const glm::vec3 v = vertices[static_cast<std::size_t>(triangles[i + k])] * worldScale;
      corners[k] = btVector3(v.x, v.y, v.z);
    }
    built.mesh->addTriangle(corners[0], corners[1], corners[2], false);
  }
  // Bullet's shape keeps a pointer to the mesh and builds its tree from it here, so the triangles
  // must be in first and the mesh must live as long as the shape.
  built.shape = std::make_unique<btBvhTriangleMeshShape>(built.mesh.get(), true);
  return built;
}

}  // namespace engine

GALE_REGISTER_TYPE(engine::MeshCollider);
