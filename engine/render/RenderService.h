// The frame renderer: in the engine's render phase it draws every enabled renderer through
// Camera::Main() (layers filtered by the camera's culling mask) into the current GL
// framebuffer: sun shadows, flat-shaded opaque meshes with ground decals, then translucent
// items back to front. Without a current GL context (`gale sim`, unit tests) it draws
// nothing and touches no GL. Created on first use by Engine::Service<RenderService>();
// the window loop and `gale shot` only need to make a context current.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"

namespace engine {

class RenderService final : public EngineService {
 public:
  struct FrameStats {
    int drawn = 0;           // draw items drawn
    int transparent = 0;     // of which translucent
    int culledByLayer = 0;   // renderers left out by the camera's culling mask
    int decals = 0;
    bool shadows = false;
  };

  RenderService();
  ~RenderService() override;

  // Whether a GL context is current on this thread, i.e. whether drawing is possible.
  static bool HasGlContext();

  // The render phase draws a frame only when this is on (the default). Screenshots turn it
  // off and draw the one frame they need with RenderFrame.
  void SetDrawEachFrame(bool on) { drawEachFrame_ = on; }
  bool DrawEachFrame() const { return drawEachFrame_; }

  // Draws the scene now into the current framebuffer of `size` pixels. false when there is
  // no GL context or the renderer's GL set-up failed (logged once).
  bool RenderFrame(glm::ivec2 size);
  const FrameStats& LastFrame() const { return stats_; }

  // Engine only
  void OnRender() override;

 private:
  struct Gpu;
  bool EnsureGpu();

  std::unique_ptr<Gpu> gpu_;
  bool gpuFailed_ = false;
  bool drawEachFrame_ = true;
  FrameStats stats_;
};

}  // namespace engine
