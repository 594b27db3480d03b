// A mesh on the GPU: vertex array, vertex and index buffers. Made and re-filled by the
// frame renderer from a CPU Mesh whenever that mesh's revision changes. Needs a current GL
// context for its whole life.
#pragma once

#include <cstdint>

namespace engine {

class Mesh;

class GlMesh {
 public:
  explicit GlMesh(const Mesh& mesh);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void Upload(const Mesh& mesh);
  void Draw() const;
  std::uint64_t Revision() const { return revision_; }

 private:
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned ibo_ = 0;
  int indexCount_ = 0;
  std::uint64_t revision_ = 0;
};

}  // namespace engine
