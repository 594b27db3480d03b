#include "engine/render/Mesh.h"

#include <atomic>

#include <glm/common.hpp>

namespace engine {
namespace {

std::uint64_t NextMeshId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}

// A copy is another mesh for the GPU, with its own id.
Mesh::Mesh(const Mesh& other) : vertices(other.vertices), indices(other.indices), id_(NextMeshId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  vertices = other.vertices;
  indices = other.indices;
  MarkChanged();
  return *this;
}

Bounds Mesh::LocalBounds() const {
  if (vertices.empty()) return {};
  glm::vec3 min = vertices.front().position;
  glm::vec3 max = min;
  for (const Vertex& v : vertices) {
    min = glm::min(min, v.position);
    max = glm::max(max, v.position);
  }
  return Bounds::FromMinMax(min, max);
}

std::uint32_t Mesh::AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv) {
  vertices.push_back({position, normal, uv});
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

}  // namespace engine
