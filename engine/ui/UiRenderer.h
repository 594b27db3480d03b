// Draws the screen-space UI over the 3D scene: every root canvas's graphics in drawing
// order, batched by texture, with a GLSL program for OpenGL 3.3 core and GLES 3.0. Created
// on first use (a waking Canvas does it); RenderPipeline calls it after the scene renderer,
// into the frame's target. Without a GL context it touches no GL.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/render/PerContextGpu.h"
#include "engine/ui/UiBatch.h"

namespace engine::ui {

class UiRenderer final : public EngineService {
 public:
  UiRenderer();
  ~UiRenderer() override;

  // Draws the UI now into the current framebuffer of `size` pixels. false when there is no
  // GL context or the GL set-up failed (logged once).
  bool RenderFrame(glm::ivec2 size);
  // What the last frame drew.
  const UiBatch& LastBatch() const { return batch_; }

 private:
  struct Gpu;

  UiBatch batch_;
  PerContextGpu<Gpu> gpu_;
};

}  // namespace engine::ui
