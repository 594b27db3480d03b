// Triangle geometry on the CPU: vertices (position, normal, texture coordinate) and
// indices. Made by the primitive generators and by renderers that build their own shape
// (lines, funnels); the frame renderer uploads it once per revision, keyed by its id.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RendererBounds.h"

namespace engine {

struct Vertex {
  glm::vec3 position{0.0f};  // m, local space
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
  // 0–1, times the item's colour: white for one-colour meshes, the parts' own colours in a
  // merged static mesh.
  glm::vec4 color{1.0f};
};

class Mesh;

// The same surface with every triangle on its own three vertices, all carrying the face's
// normal (turned the way the source's normals point): flat shading from vertex data.
Mesh Faceted(const Mesh& mesh);

class Mesh {
 public:
  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  Mesh(Mesh&&) noexcept = default;
  Mesh& operator=(Mesh&&) noexcept = default;

  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  std::size_t TriangleCount() const { return indices.size() / 3; }
  // The box around every vertex; empty meshes give a zero box at the origin. Kept until
  // the next MarkChanged.
  Bounds LocalBounds() const;

  // Identity for the GPU copy: unique per Mesh object; the revision grows with MarkChanged.
  std::uint64_t Id() const { return id_; }
  std::uint64_t Revision() const { return revision_; }
  void MarkChanged() { ++revision_; }

  // Building helpers
  std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal, const glm::vec2& uv = {0, 0});
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  void Clear();

 private:
  std::uint64_t id_ = 0;
  std::uint64_t revision_ = 1;
  mutable Bounds bounds_;
  mutable std::uint64_t boundsRevision_ = 0;
  mutable std::size_t boundsVertices_ = 0;
};

}  // namespace engine
