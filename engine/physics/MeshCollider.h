// A static triangle-mesh collider: level geometry such as terrain, cliffs and the sea
// floor. Its vertices and triangles come from scene data or from code (SetMesh). It never
// moves: its pose and mesh are read when it is enabled or on ApplyChanges.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
 public:
  std::vector<glm::vec3> vertices;  // m, local space
  std::vector<int> triangles;       // three indices into vertices per triangle

  // Replaces the mesh and rebuilds the collider if it is in the world.
  void SetMesh(std::vector<glm::vec3> newVertices, std::vector<int> newTriangles);
  std::size_t TriangleCount() const { return triangles.size() / 3; }

  // The nearest point on the mesh's surface (a mesh has no inside).
  glm::vec3 ClosestPoint(const glm::vec3& worldPoint) const override;
  engine::Bounds Bounds() const override;
  bool IsStatic() const override { return true; }

  static void Describe(TypeInfo<MeshCollider>& t) {
    t.Base<Collider>();
    t.Field("vertices", &MeshCollider::vertices);
    t.Field("triangles", &MeshCollider::triangles);
  }

  // Engine only: empty (with a warning) when the mesh has no triangles or bad indices.
  ColliderShape BuildShapeForEngine(const glm::vec3& worldScale) const override;
  glm::vec4 ShapeKeyForEngine() const override {
    return glm::vec4(static_cast<float>(vertices.size()), static_cast<float>(triangles.size()),
                     static_cast<float>(version_), 0.0f);
  }

 private:
  glm::vec3 WorldVertex(int index) const;
  bool Validate() const;

  std::uint32_t version_ = 0;
};

}  // namespace engine
