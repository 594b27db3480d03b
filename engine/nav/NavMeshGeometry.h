// World-space input of a navigation mesh build: triangles that are either walkable or
// only in the way, and closed boxes whose inside is solid. NavMeshSurface fills it from
// its NavMeshSource components; NavMeshBuilder turns it into a mesh.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class NavMeshGeometry {
 public:
  // A box whose whole volume blocks agents, not just its faces.
  struct Solid {
    glm::mat4 localToWorld{1.0f};
    glm::vec3 halfExtents{0.5f};
  };

  // A triangle faces up (and may be walked on) when cross(b - a, c - a) points up, as
  // (0,0,0), (0,0,1), (1,0,0) does.
  void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool walkable);
  // Indexed triangles in the space of localToWorld, wound as for AddTriangle. The caller
  // has checked the indices.
  void AddTriangles(const glm::mat4& localToWorld, std::span<const glm::vec3> vertices, std::span<const int> indices,
                    bool walkable);
  // A size.x by size.y rectangle in the local x–z plane, facing local +y.
  void AddQuad(const glm::mat4& localToWorld, const glm::vec2& size, bool walkable);
  // A box of the given full size centred on the local origin: faces wound outwards and
  // its inside solid. Only its top can be walkable.
  void AddBox(const glm::mat4& localToWorld, const glm::vec3& size, bool walkable);

  const std::vector<glm::vec3>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }
  // One per triangle: 1 when it may be walked on.
  const std::vector<unsigned char>& Walkable() const { return walkable_; }
  const std::vector<Solid>& Solids() const { return solids_; }
  std::size_t TriangleCount() const { return walkable_.size(); }
  bool Empty() const { return walkable_.empty(); }

 private:
  // Winds a, b, c so that the triangle faces `outward`.
  void AddFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& outward, bool walkable);

  std::vector<glm::vec3> vertices_;
  std::vector<int> indices_;
  std::vector<unsigned char> walkable_;
  std::vector<Solid> solids_;
};

}  // namespace engine
