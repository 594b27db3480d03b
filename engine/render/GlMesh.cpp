/*
 * Keeps a CPU mesh's triangles in GL buffers and draws them once or many times in a call. The
 * constructor records the vertex layout in the vertex array and then fills the buffers through
 * Upload, which can be repeated because the layout does not depend on the sizes. Per-instance
 * values reach the shader either as constant attributes set before Draw or as arrays that
 * DrawInstanced switches on for its own call.
 */
#include "engine/render/GlMesh.h"

#include <cstddef>

#include "engine/render/Gl.h"
#include <glm/matrix.hpp>

#include "engine/render/Mesh.h"

namespace engine {

GlMesh::GlMesh(const Mesh& mesh)
    : vao_(GlName::Make(GlName::Kind::VertexArray)),
      vbo_(GlName::Make(GlName::Kind::Buffer)),
      ibo_(GlName::Make(GlName::Kind::Buffer)) {
  glBindVertexArray(vao_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.Get());
  // The vertex array remembers this binding, so binding vao_ alone is enough to draw. The
  // GL_ARRAY_BUFFER binding is not remembered; each glVertexAttribPointer captures it instead.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_.Get());
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  Upload(mesh);
}

GlMesh::~GlMesh() = default;

void GlMesh::Upload(const Mesh& mesh) {
  // Must come before the index upload: GL_ELEMENT_ARRAY_BUFFER means the buffer of the bound
  // vertex array, here ibo_.
  glBindVertexArray(vao_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, vbo_.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
               mesh.vertices.data(), GL_DYNAMIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_DYNAMIC_DRAW);
  glBindVertexArray(0);
  indexCount_ = static_cast<int>(mesh.indices.size());
  revision_ = mesh.Revision();
}

void GlMesh::Draw() const {
  if (indexCount_ == 0) return;
  glBindVertexArray(vao_.Get());
  glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

void GlMesh::DrawInstanced(unsigned instanceBuffer, std::size_t offset, int count) const {
  if (indexCount_ == 0 || count <= 0) return;
  glBindVertexArray(vao_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  // Nine vec4s per instance, 144 bytes apart: i = 3, the model's last column, is location 7 at
  // offset + 48. InstanceData's fields must therefore stay in location order without gaps.
  for (unsigned i = 0; i < InstanceData::kLocations; ++i) {
    const GLuint location = InstanceData::kFirstLocation + i;
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset + i * sizeof(glm::vec4)));
    // Advances once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
  }
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
  // Back to plain draws, which read the constant attributes.
  for (unsigned i = 0; i < InstanceData::kLocations; ++i)
    glDisableVertexAttribArray(InstanceData::kFirstLocation + i);
  glBindVertexArray(0);
}

void InstanceData::SetAsConstant() const {
  // Locations 4-7 take the model's columns, 8 the colour, 9 the tint and glow, 10-12 the normal
  // matrix. These values belong to the context, not to a vertex array, so they hold for later
  // draws too.
  for (int c = 0; c < 4; ++c) glVertexAttrib4fv(kFirstLocation + static_cast<unsigned>(c), &model[c][0]);
  glVertexAttrib4fv(kFirstLocation + 4, &color[0]);
  glVertexAttrib4fv(kFirstLocation + 5, &tintGlow[0]);
  for (int c = 0; c < 3; ++c) glVertexAttrib4fv(kFirstLocation + 6 + static_cast<unsigned>(c), &normal[c][0]);
}

void InstanceData::SetNormalMatrixOf(const glm::mat4& m) {
  // Keeps normals perpendicular under uneven scale: a stretch by 2 along x becomes 0.5 here.
  const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
  // Clears every w, including the no-shadows mark in normal[0].w, so set that mark after this
  // call.
  for (int c = 0; c < 3; ++c) normal[c] = glm::vec4(n[c], 0.0f);
}

}  // namespace engine
