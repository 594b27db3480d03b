// The triangles one UI graphic draws, in its RectTransform's local space, with texture
// coordinates and vertex colours. Graphics fill it (Graphic::PopulateMesh); the UI renderer
// carries it to the screen and batches it; tests measure it.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine::ui {

struct UiVertex {
  glm::vec2 position{0.0f};  // local canvas units
  glm::vec2 uv{0.0f};        // 0–1, v up
  glm::vec4 color{1.0f};     // straight (not premultiplied) RGBA 0–1
};

struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, counter-clockwise

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool Empty() const { return indices.empty(); }
  std::uint32_t AddVertex(const UiVertex& v) {
    vertices.push_back(v);
    return static_cast<std::uint32_t>(vertices.size() - 1);
  }
  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
  // An axis-aligned quad from min to max with the matching texture rectangle.
  void AddQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvMin, const glm::vec2& uvMax,
               const glm::vec4& color) {
    const std::uint32_t a = AddVertex({min, uvMin, color});
    const std::uint32_t b = AddVertex({{max.x, min.y}, {uvMax.x, uvMin.y}, color});
    const std::uint32_t c = AddVertex({max, uvMax, color});
    const std::uint32_t d = AddVertex({{min.x, max.y}, {uvMin.x, uvMax.y}, color});
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
  }
};

}  // namespace engine::ui
