/*
 * Flattens a list of graphics into one vertex array, one index array and a list of index ranges.
 * Each graphic fills the same scratch mesh, whose vertices are transformed and faded on their way
 * into the shared array. Later graphics must blend over earlier ones, so only neighbours with
 * equal textures share a draw.
 */
#include "engine/ui/UiBatch.h"

#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {
namespace {

bool SameTexture(const UiTexture& a, const UiTexture& b) { return a.atlas == b.atlas && a.path == b.path; }

}  // namespace

void UiBatch::Build(const std::vector<Graphic*>& graphics) {
  vertices_.clear();
  indices_.clear();
  draws_.clear();
  for (const Graphic* g : graphics) {
    const float alpha = CanvasGroup::Effective(g->GetGameObject()).alpha;
    if (alpha <= 0.0f || g->DrawColor().a <= 0.0f) continue;
    g->PopulateMesh(scratch_);
    if (scratch_.Empty()) continue;
    g->GetRectTransform().FlushAuthoredPosition();
    const glm::mat4& toScreen = g->GetTransform().LocalToWorld();
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    for (UiVertex v : scratch_.vertices) {
      v.position = glm::vec2(toScreen * glm::vec4(v.position, 0.0f, 1.0f));
      v.color.w *= alpha;
      vertices_.push_back(v);
    }
    const UiTexture texture = g->MainTexture();
    if (draws_.empty() || !SameTexture(draws_.back().texture, texture))
      draws_.push_back({texture, static_cast<std::uint32_t>(indices_.size()), 0});
    // Mesh indices count from the graphic's own first vertex, so with 8 vertices already stored 0,
    // 1, 2 become 8, 9, 10.
    for (const std::uint32_t i : scratch_.indices) indices_.push_back(base + i);
    draws_.back().indexCount += static_cast<std::uint32_t>(scratch_.indices.size());
  }
}

}  // namespace engine::ui
