// The one way a frame is drawn: in the engine's render phase the 3D scene (RenderService)
// and then the UI canvases (ui::UiRenderer) go into one offscreen target of the screen's
// size. The window copies that target to its own framebuffer before it swaps
// (PresentToWindowFramebuffer); `gale shot` and the tests read the same target. So a
// screenshot and the window show the same picture. Created by the window loop, `gale shot`
// and the render tests; without a current GL context it draws nothing.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Screenshot.h"

namespace engine {

class OffscreenTarget;

class RenderPipeline final : public EngineService {
 public:
  RenderPipeline();
  ~RenderPipeline() override;

  // The render phase draws only when this is on (the default). A screenshot turns it on
  // for the one frame it keeps.
  void SetDrawEachFrame(bool on) { drawEachFrame_ = on; }
  bool DrawEachFrame() const { return drawEachFrame_; }

  // Draws the scene and the UI now into the target, made or resized to `size`. false
  // without a GL context or when the renderers cannot start (logged).
  bool DrawFrame(glm::ivec2 size);
  // Whether a frame has been drawn into the current target.
  bool HasFrame() const { return hasFrame_; }
  // The last frame, top row first; empty when none was drawn.
  Image ReadFrame() const;
  // Copies the last frame to the default framebuffer (the window's back buffer) of
  // `drawable` pixels, leaving it bound for a read-back or the swap.
  void PresentToWindowFramebuffer(glm::ivec2 drawable) const;

  // Engine only
  void OnRender() override;

 private:
  bool EnsureTarget(glm::ivec2 size);

  // No multisampling: on software GL it doubles the cost of a frame, and the flat-shaded
  // world reads well without it.
  static constexpr int kSamples = 1;

  std::unique_ptr<OffscreenTarget> target_;
  void* targetContext_ = nullptr;  // the GL context the target belongs to
  bool drawEachFrame_ = true;
  bool hasFrame_ = false;
  bool targetFailed_ = false;
};

}  // namespace engine
