// A mesh on the GPU: vertex array, vertex and index buffers. Made and re-filled by the
// frame renderer from a CPU Mesh whenever that mesh's revision changes. Made in the current
// GL context and deleted with it (GlName).
#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/GlName.h"

namespace engine {

class Mesh;

// What each drawn copy of a mesh carries to the world and shadow programs.
struct InstanceData {
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  glm::vec4 tintGlow{1.0f, 1.0f, 1.0f, 0.0f};  // rgb tint, a glow 0–1
  // The inverse transpose of the model's 3×3 part (columns), worked out once per item rather
  // than once per vertex: software GL shades vertices on the drawing thread. The first
  // column's w is 1 for a lit instance that takes no shadows.
  glm::vec4 normal[3] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  static constexpr unsigned kFirstLocation = 4;
  static constexpr unsigned kLocations = 9;
  // Sets them as constant attributes for the next plain Draw.
  void SetAsConstant() const;
  void SetNormalMatrixOf(const glm::mat4& m);
};

class GlMesh {
 public:
  explicit GlMesh(const Mesh& mesh);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void Upload(const Mesh& mesh);
  // One copy of the mesh; the per-instance attributes are the constant ones set by the caller.
  void Draw() const;
  // `count` copies, the per-instance attributes (locations 4-12, see InstanceData) read from
  // `instanceBuffer` starting at byte `offset`.
  void DrawInstanced(unsigned instanceBuffer, std::size_t offset, int count) const;
  int TriangleCount() const { return indexCount_ / 3; }
  std::uint64_t Revision() const { return revision_; }

 private:
  GlName vao_;
  GlName vbo_;
  GlName ibo_;
  int indexCount_ = 0;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
