// The 3D scene renderer: draws every enabled renderer through Camera::Main() (layers
// filtered by the camera's culling mask) into the bound GL framebuffer, in passes: gather
// the draw items, sun shadows, opaque meshes as instanced batches (one draw per mesh and
// shading) with ground decals, then translucent items back to front. RenderPipeline calls
// it each frame before the UI; without a current GL context it draws nothing.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlMesh.h"

namespace engine {

class RenderService final : public EngineService {
 public:
  struct FrameStats {
    int drawn = 0;           // draw items drawn
    int transparent = 0;     // of which translucent
    int culledByLayer = 0;   // renderers left out by the camera's culling mask
    int decals = 0;
    bool shadows = false;
    int drawCalls = 0;       // GL draws, shadow pass included
    long long triangles = 0; // in the colour passes
  };

  // The scene's light and look, with defaults where nothing is authored.
  struct Look {
    glm::vec3 toSun{0.0f, 1.0f, 0.0f};
    glm::vec3 sunColor{0.8f, 0.78f, 0.72f};
    bool shadows = true;
    float shadowStrength = 0.55f;
    float shadowDistance = 70.0f;
    glm::vec3 ambientSky{0.50f, 0.56f, 0.64f};
    glm::vec3 ambientGround{0.34f, 0.31f, 0.27f};
    glm::vec3 fogColor{0.70f, 0.85f, 0.95f};
    glm::vec2 fog{60.0f, 260.0f};
    LayerMask tinted{0};
    glm::vec3 tint{1.0f};
    float glow = 0.0f;
  };

  RenderService();
  ~RenderService() override;

  // Whether a GL context is current on this thread, i.e. whether drawing is possible.
  static bool HasGlContext();

  // Draws the scene now into the current framebuffer of `size` pixels. false when there is
  // no GL context or the renderer's GL set-up failed (logged once).
  bool RenderFrame(glm::ivec2 size);
  const FrameStats& LastFrame() const { return stats_; }

 private:
  struct Gpu;
  struct FrameSetup {
    Look look;
    glm::vec3 eye{0.0f};
    glm::mat4 view{1.0f};
    glm::mat4 viewProj{1.0f};
    glm::mat4 sunViewProj{1.0f};
  };
  bool EnsureGpu();

  // Passes, in frame order
  FrameSetup Gather(const class Camera& cam);
  void ShadowPass(const FrameSetup& frame);
  void BindFrameTextures();
  void OpaquePass();
  void TransparentPass();

  struct WorldProgram;
  // Makes the program variant for this shading current, with this frame's uniforms, and
  // sets culling and the texture; nullptr when the variant cannot be built.
  WorldProgram* UseProgram(Shading shading, bool twoSided, const std::string* texture);
  void SetFrameUniforms(WorldProgram& program);
  static InstanceData InstanceFor(const DrawItem& item, const Look& look);

  std::unique_ptr<Gpu> gpu_;
  const FrameSetup* frame_ = nullptr;  // while the colour passes run
  bool gpuFailed_ = false;
  FrameStats stats_;
};

}  // namespace engine
