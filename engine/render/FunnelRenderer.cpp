/*
 * Turns the funnel's fields into translucent draw items that all share one cached mesh.
 * CollectDrawItems and WorldBounds both go through FunnelMesh, which rebuilds only after a shape
 * field changed, so either may be called first. Shells differ by matrix, colour and shader
 * parameters, not by geometry.
 */
#include "engine/render/FunnelRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Primitives.h"

GALE_REGISTER_TYPE(engine::FunnelRenderer);

namespace engine {
namespace {

constexpr int kSegments = 48;
constexpr int kRows = 20;

}  // namespace

const Mesh& FunnelRenderer::FunnelMesh() const {
  const glm::vec4 wanted(bottomRadius, topRadius, height, flare);
  // builtFor_ starts at -1 in all four parts, which no non-negative radius or height equals, so
  // the first call builds.
  if (wanted != builtFor_) {
    Mesh fresh = MakeFunnel(bottomRadius, topRadius, height, flare, kSegments, kRows);
    mesh_.vertices = std::move(fresh.vertices);
    mesh_.indices = std::move(fresh.indices);
    // The arrays were replaced in place; the new revision is what tells a GPU copy to upload
    // again.
    mesh_.MarkChanged();
    builtFor_ = wanted;
  }
  return mesh_;
}

Bounds FunnelRenderer::WorldBounds() const {
  return FunnelMesh().LocalBounds().Transformed(GetTransform().LocalToWorld());
}

void FunnelRenderer::CollectDrawItems(const RenderView& view, DrawList& out) {
  const Mesh& m = FunnelMesh();
  const int count = std::clamp(shells, 1, 4);
  const glm::mat4 model = GetTransform().LocalToWorld();
  // Inner shells first: drawn back to front within the funnel they read as depth.
  for (int i = count - 1; i >= 0; --i) {
    const float k = static_cast<float>(i);
    // At 360 degrees/s the shells make 1, 1.45 and 1.9 turns a second; the 1.7 rad steps keep
    // their stripes from lining up at time 0.
    const float turn = glm::radians(spinSpeed) * view.time * (1.0f + 0.45f * k) + k * 1.7f;
    // Shell 2 gets 0.6 of the radius, 0.88 of the height and 0.64 of the alpha.
    const float shrink = 1.0f - 0.2f * k;
    DrawItem item;
    item.mesh = &m;
    item.model = model * glm::rotate(glm::mat4(1.0f), turn, {0, 1, 0}) *
                 glm::scale(glm::mat4(1.0f), {shrink, 1.0f - 0.06f * k, shrink});
    item.color = color;
    item.color.a = color.a * (1.0f - 0.18f * k);
    item.shading = Shading::Funnel;
    item.layer = Layer();
    item.castsShadow = false;
    item.twoSided = true;
    item.params = {std::fmod(view.time * 0.35f * (1.0f + k), 1.0f), static_cast<float>(std::clamp(stripes, 1, 16)),
                   1.2f + 0.4f * k, 0.0f};
    out.push_back(item);
  }
}

}  // namespace engine
