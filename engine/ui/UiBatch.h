// One frame of UI geometry ready for the GPU: every visible graphic's mesh carried to
// screen pixels, canvas-group alpha applied, in drawing order, with runs of graphics that
// share a texture merged into one draw. Built by UiRenderer each frame; plain CPU data, so
// tests can look at it without a GL context.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiMesh.h"

namespace engine::ui {

class UiBatch {
 public:
  struct Draw {
    UiTexture texture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
  };

  // Replaces the contents with the given graphics, back to front.
  void Build(const std::vector<Graphic*>& graphics);

  const std::vector<UiVertex>& Vertices() const { return vertices_; }  // positions in screen px
  const std::vector<std::uint32_t>& Indices() const { return indices_; }
  const std::vector<Draw>& Draws() const { return draws_; }
  bool Empty() const { return draws_.empty(); }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Draw> draws_;
  UiMesh scratch_;
};

}  // namespace engine::ui
