// A spinning translucent funnel: nested open shells whose radius grows from the bottom to
// the top, each turning at its own speed with swirling stripes, fading out at both ends.
// Suits whirlwinds and vortices; the scene authors one and game code may set the radii
// at run time. Drawn by the frame renderer after the opaque world.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/RendererBounds.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class FunnelRenderer final : public Renderer {
 public:
  float bottomRadius = 0.4f;  // m, at the ground, > 0
  float topRadius = 3.0f;     // m, at the top, > 0
  float height = 8.0f;        // m, > 0
  float flare = 1.8f;         // 1 = straight sides, 2–3 = a trumpet that widens near the top
  float spinSpeed = 360.0f;   // degrees/s, the outer shell's turn; inner shells turn faster
  int shells = 3;             // 1–4 nested layers
  int stripes = 5;            // 1–16 swirl bands around the funnel
  Color color{0.86f, 0.89f, 0.93f, 0.55f};  // alpha: opacity of the outer shell

  // The funnel's local mesh (one shell at full size), rebuilt when the fields change.
  const Mesh& FunnelMesh() const;

  Bounds WorldBounds() const override;
  void CollectDrawItems(const RenderView& view, DrawList& out) override;

  static void Describe(TypeInfo<FunnelRenderer>& t) {
    t.Base<Renderer>();
    t.Field("bottomRadius", &FunnelRenderer::bottomRadius, engine::NotNegative());
    t.Field("topRadius", &FunnelRenderer::topRadius, engine::NotNegative());
    t.Field("height", &FunnelRenderer::height, engine::NotNegative());
    t.Field("flare", &FunnelRenderer::flare);
    t.Field("spinSpeed", &FunnelRenderer::spinSpeed);
    t.Field("shells", &FunnelRenderer::shells);
    t.Field("stripes", &FunnelRenderer::stripes);
    t.Field("color", &FunnelRenderer::color);
  }

 private:
  mutable Mesh mesh_;
  mutable glm::vec4 builtFor_{-1.0f};  // bottom, top, height, flare of the mesh
};

}  // namespace engine
