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

  // At most this many pixels for the 3D scene (0, the default: no cap). Above it the
  // scene is drawn smaller, in the screen's shape, and scaled up into the target, and the
  // UI is drawn over it at the full size: a phone's browser at three device pixels a point
  // asks nine times the fill for a world the eye barely tells apart, while text must stay sharp.
  void SetScenePixelCap(long long pixels) { scenePixelCap_ = pixels; }
  // The size the scene is drawn at for a frame of `size`.
  glm::ivec2 SceneSize(glm::ivec2 size) const;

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
  bool EnsureTarget(std::unique_ptr<OffscreenTarget>& target, glm::ivec2 size);

  // No multisampling: on software GL it doubles the cost of a frame, and the flat-shaded
  // world reads well without it.
  static constexpr int kSamples = 1;

  std::unique_ptr<OffscreenTarget> target_;
  std::unique_ptr<OffscreenTarget> sceneTarget_;  // the smaller scene's, under a pixel cap
  void* targetContext_ = nullptr;  // the GL context the targets belong to
  long long scenePixelCap_ = 0;
  bool drawEachFrame_ = true;
  bool hasFrame_ = false;
  bool targetFailed_ = false;
};

}  // namespace engine
