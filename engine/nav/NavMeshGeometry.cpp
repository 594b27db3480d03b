/*
 * Flattens quads, boxes and indexed meshes into one world-space triangle list. Three parallel
 * arrays describe it: triangle i uses indices 3i to 3i+2 and walkable flag i, so whatever adds
 * indices must add the matching flags. Quads and boxes go through AddFacing, which settles the
 * winding after the transform, while AddTriangle and AddTriangles keep the caller's winding.
 */
#include "engine/nav/NavMeshGeometry.h"

#include <array>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// With w = 1 the translation of the matrix applies; Direction uses 0 to leave it out.
glm::vec3 Point(const glm::mat4& m, const glm::vec3& p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

// The image of a local direction that keeps its side of a transformed face, also under
// non-uniform scale (its dot product with the true face normal stays positive).
glm::vec3 Direction(const glm::mat4& m, const glm::vec3& d) { return glm::vec3(m * glm::vec4(d, 0.0f)); }

}  // namespace

void NavMeshGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, bool walkable) {
  // Taken before the vertices go in: with 6 stored already, the new triangle gets indices 6, 7 and
  // 8.
  const int base = static_cast<int>(vertices_.size());
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
  indices_.push_back(base);
  indices_.push_back(base + 1);
  indices_.push_back(base + 2);
  walkable_.push_back(walkable ? 1 : 0);
}

void NavMeshGeometry::AddTriangles(const glm::mat4& localToWorld, std::span<const glm::vec3> vertices,
                                   std::span<const int> indices, bool walkable) {
  const int base = static_cast<int>(vertices_.size());
  for (const glm::vec3& v : vertices) vertices_.push_back(Point(localToWorld, v));
  // Incoming indices count from the start of their own list: with 10 vertices stored before, local
  // index 2 becomes 12.
  for (const int i : indices) indices_.push_back(base + i);
  walkable_.insert(walkable_.end(), indices.size() / 3, walkable ? 1 : 0);
}

void NavMeshGeometry::AddFacing(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& outward,
                                bool walkable) {
  // Swapping b and c reverses the normal. For (0,0,0), (1,0,0), (0,0,1) the cross product is
  // (0,-1,0), so with outward (0,1,0) the swapped order is stored. This also corrects mirroring
  // transforms, which reverse the winding of a face.
  if (glm::dot(glm::cross(b - a, c - a), outward) >= 0.0f) {
    AddTriangle(a, b, c, walkable);
  } else {
    AddTriangle(a, c, b, walkable);
  }
}

void NavMeshGeometry::AddQuad(const glm::mat4& localToWorld, const glm::vec2& size, bool walkable) {
  const glm::vec2 h = size * 0.5f;
  const glm::vec3 p0 = Point(localToWorld, {-h.x, 0.0f, -h.y});
  const glm::vec3 p1 = Point(localToWorld, {h.x, 0.0f, -h.y});
  const glm::vec3 p2 = Point(localToWorld, {h.x, 0.0f, h.y});
  const glm::vec3 p3 = Point(localToWorld, {-h.x, 0.0f, h.y});
  const glm::vec3 up = Direction(localToWorld, {0.0f, 1.0f, 0.0f});
  AddFacing(p0, p1, p2, up, walkable);
  AddFacing(p0, p2, p3, up, walkable);
}

void NavMeshGeometry::AddBox(const glm::mat4& localToWorld, const glm::vec3& size, bool walkable) {
  const glm::vec3 h = size * 0.5f;
  // Each face: its outward axis and two in-plane axes.
  struct Face {
    glm::vec3 normal, u, v;
  };
  const std::array<Face, 6> faces{{
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  }};
  for (const Face& f : faces) {
    // For size (2,4,6), h is (1,2,3); the top face then has its centre at (0,2,0) and its corners
    // at (±1, 2, ±3).
    const glm::vec3 c = f.normal * h;
    const glm::vec3 u = f.u * h;
    const glm::vec3 v = f.v * h;
    const glm::vec3 p0 = Point(localToWorld, c - u - v);
    const glm::vec3 p1 = Point(localToWorld, c + u - v);
    const glm::vec3 p2 = Point(localToWorld, c + u + v);
    const glm::vec3 p3 = Point(localToWorld, c - u + v);
    const glm::vec3 outward = Direction(localToWorld, f.normal);
    // The slope test keeps the sides and the bottom off the mesh, whatever the rotation.
    AddFacing(p0, p1, p2, outward, walkable);
    AddFacing(p0, p2, p3, outward, walkable);
  }
  // The solid keeps local half extents beside the matrix, so scale and rotation are held by the
  // matrix alone and must not be applied to h as well.
  solids_.push_back(Solid{localToWorld, h});
}

}  // namespace engine
