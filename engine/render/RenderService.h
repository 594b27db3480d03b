// The 3D scene renderer: draws every enabled renderer through Camera::Main() (layers
// filtered by the camera's culling mask) into the bound GL framebuffer, in passes: gather
// the draw items, sun shadows, opaque meshes as instanced batches (one draw per mesh and
// shading) with ground decals, then translucent items back to front. The opaque meshes of
// static objects are merged into one mesh per way of shading and drawn as one item, merged
// again only when one of them changes. The program variants a scene can need are built and
// drawn once when it is first drawn, before its first picture. RenderPipeline calls it
// each frame before the UI; without a current GL context it draws nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/PerContextGpu.h"

namespace engine {

class RenderService final : public EngineService {
 public:
  struct FrameStats {
    int drawn = 0;           // draw items drawn
    int transparent = 0;     // of which translucent
    int culledByLayer = 0;   // renderers left out by the camera's culling mask
    int culledByView = 0;    // draw items wholly outside the camera's view
    int decals = 0;
    bool shadows = false;
    int drawCalls = 0;       // GL draws, shadow pass included
    long long triangles = 0; // in the colour passes
    long long shadowTriangles = 0;  // in the sun's depth pass
    int staticMeshes = 0;    // merged meshes of static objects drawn
    int staticMerged = 0;    // of which merged again this frame
    int programsBuilt = 0;   // program variants built this frame (a hitch after the first)
    int programsWarmed = 0;  // variants built and drawn ahead for the scene this frame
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

  // Static objects merged (the default) or each drawn on its own; the picture is the same.
  void SetStaticBatching(bool on) { staticBatching_ = on; }
  bool StaticBatching() const { return staticBatching_; }
  // Small casters into the sun's depth map as one draw of world-space triangles (on by
  // default), or each mesh's casters as an instanced draw.
  void SetMergedSmallCasters(bool on) { mergedSmallCasters_ = on; }
  // Where linked programs are kept between runs (empty: nowhere, the default). Takes
  // effect in the next GL context.
  void SetProgramCacheDir(std::filesystem::path dir) { programCacheDir_ = std::move(dir); }
  // Program variants built so far in this context, and how many came from the cache.
  int ProgramsBuilt() const;
  int ProgramsFromCache() const;
  // Variants built in a frame rather than ahead for its scene, over the renderer's life:
  // each was a hitch.
  int ProgramsBuiltInPlay() const { return programsBuiltInPlay_; }

 private:
  struct Gpu;
  struct FrameSetup {
    Look look;
    glm::vec3 eye{0.0f};
    glm::mat4 view{1.0f};
    glm::mat4 viewProj{1.0f};
    glm::mat4 sunViewProj{1.0f};
  };
  // Opaque meshes of static objects with one way of shading, merged in world space: two-
  // sided and one-sided parts alike, casters or not.
  struct StaticGroup {
    struct Key {
      Shading shading;
      bool tinted;
      bool receivesShadow;
      auto operator<=>(const Key&) const = default;
    } key;
    std::vector<DrawItem> parts;    // as last merged
    std::vector<DrawItem> current;  // this frame's, scratch
    std::vector<char> currentFaded; // this frame's, by part: drawn on their own, translucent
    // Where each part's faces lie in the merged mesh's indices, the indices as merged, and
    // which parts are cut out of it now: a faded part's faces become degenerate in place,
    // so fading one neither merges again nor splits the draw.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;  // first index, count
    std::vector<std::uint32_t> mergedIndices;
    std::vector<char> cutOut;
    std::unique_ptr<Mesh> mesh;
    std::unique_ptr<Mesh> casters;  // the parts that cast shadows, for the sun's depth pass
  };

  // Passes, in frame order
  FrameSetup Gather(const class Camera& cam);
  void MergeStatic(const std::vector<DrawItem>& parts, const std::vector<char>& faded, const Look& look);
  void WarmUp(const FrameSetup& frame);
  void ShadowPass(const FrameSetup& frame);
  void BindFrameTextures();
  void OpaquePass();
  void TransparentPass();

  struct WorldProgram;
  // Makes the program variant for this item current, with this frame's uniforms, and
  // sets culling and the texture; nullptr when the variant cannot be built.
  WorldProgram* UseProgram(const DrawItem& item, bool mirrored);
  void SetFrameUniforms(WorldProgram& program);
  static InstanceData InstanceFor(const DrawItem& item, const Look& look);

  PerContextGpu<Gpu> gpus_;
  Gpu* gpu_ = nullptr;                 // this frame's
  const FrameSetup* frame_ = nullptr;  // while the colour passes run
  FrameStats stats_;
  bool staticBatching_ = true;
  bool mergedSmallCasters_ = true;
  std::vector<StaticGroup> staticGroups_;
  int preparedScene_ = -1;
  int programsBuiltInPlay_ = 0;  // the active scene whose variants were built and warmed
  std::filesystem::path programCacheDir_;
};

}  // namespace engine
