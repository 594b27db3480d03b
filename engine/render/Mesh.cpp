/*
 * Numbers meshes, fills their vertex and index arrays, and caches the box around them. The box and
 * the GPU copy both follow the revision, which Clear and copy assignment raise but AddVertex and
 * AddTriangle do not, so code that moves vertices in place must call MarkChanged afterwards.
 * Faceted leaves its source alone and builds a separate mesh.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {
namespace {

// Atomic, so meshes made on different threads still get different ids.
std::uint64_t NextMeshId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

// A copy is another mesh for the GPU, with its own id.
Mesh::Mesh(const Mesh& other) : vertices(other.vertices), indices(other.indices), id_(NextMeshId()) {}

// Keeps its own id and raises the revision, so the GPU copy is refreshed instead of being shared
// with the source's.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  vertices = other.vertices;
  indices = other.indices;
  MarkChanged();
  return *this;
}

Bounds Mesh::LocalBounds() const {
  if (vertices.empty()) return {};
  // The vertex count as well: builders add vertices before they mark the mesh changed.
  if (boundsRevision_ == revision_ && boundsVertices_ == vertices.size()) return bounds_;
  glm::vec3 min = vertices.front().position;
  glm::vec3 max = min;
  for (const Vertex& v : vertices) {
    min = glm::min(min, v.position);
    max = glm::max(max, v.position);
  }
  bounds_ = Bounds::FromMinMax(min, max);
  boundsRevision_ = revision_;
  boundsVertices_ = vertices.size();
  return bounds_;
}

std::uint32_t Mesh::AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
  vertices.push_back({position, normal, uv, glm::vec4(1.0f)});
  return static_cast<std::uint32_t>(vertices.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

void Mesh::Clear() {
  vertices.clear();
  indices.clear();
  MarkChanged();
}

Mesh Faceted(const Mesh& mesh) {
  Mesh out;
  out.vertices.reserve(mesh.indices.size());
  out.indices.reserve(mesh.indices.size());
  // One or two indices left over at the end are dropped.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[i]];
    const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    const float length = glm::length(face);
    const glm::vec3 smooth = a.normal + b.normal + c.normal;
    // A triangle without area has no face normal, so it takes the direction of the summed corner
    // normals, or the first corner's when those cancel out.
    face = length > 0.0f ? face / length : (glm::length(smooth) > 0.0f ? glm::normalize(smooth) : a.normal);
    // Only the normal turns; the corner order, and so the winding, stays.
    if (glm::dot(face, smooth) < 0.0f) face = -face;
    for (const Vertex* v : {&a, &b, &c}) {
      Vertex flat = *v;
      flat.normal = face;
      out.indices.push_back(static_cast<std::uint32_t>(out.vertices.size()));
      out.vertices.push_back(flat);
    }
  }
  return out;
}

}  // namespace engine
