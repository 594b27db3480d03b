/*
 * Builds the veil as a grid of vertex-coloured cells whose alpha drops to zero over the holes.
 * Holes are read from the shadow mask anew for each mesh and converted to local space, so they are
 * where the cutouts are at that moment. Coverage then gives every grid point its share of the
 * veil's alpha, and cells that would be fully clear are left out.
 */
#include "ui/tutorial/ShadowOverlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Tutorial::ShadowOverlay);

namespace ToolsAndMechanics::Tutorial {
namespace {

constexpr int kRoundSteps = 10;  // grid lines across a round hole and its edge, each axis

float SmoothStep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Strict bounds: the rectangle's own borders are already in the list, and lines beyond them would
// draw outside it.
void AddLine(std::vector<float>& lines, float v, float lo, float hi) {
  if (v > lo && v < hi) lines.push_back(v);
}

// Lines closer than 0.01 units merge into one, which avoids sliver cells where hole edges
// coincide.
void SortUnique(std::vector<float>& lines) {
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end(), [](float a, float b) { return std::abs(a - b) < 0.01f; }),
              lines.end());
}

}  // namespace

std::vector<ShadowOverlay::Hole> ShadowOverlay::Holes() const {
  std::vector<Hole> holes;
  const ShadowingComplex* mask = _shadowing.Get();
  if (mask == nullptr) mask = GetGameObject().GetComponent<ShadowingComplex>();
  if (mask == nullptr) return holes;
  const engine::ui::RectTransform& own = GetRectTransform();
  for (const auto& ref : mask->ActiveCutouts()) {
    const engine::ui::Image* cutout = ref.Get();
    if (cutout == nullptr || !cutout->GetGameObject().ActiveInHierarchy()) continue;
    const auto corners = cutout->GetRectTransform().GetWorldCorners();
    // Starts inverted, so the first corner sets both bounds; the result is the box around the four
    // corners in local space.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& c : corners) {
      const glm::vec2 p = own.ScreenToLocal(glm::vec2(c));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    holes.push_back({lo, hi, mask->IsCircular(*cutout)});
  }
  return holes;
}

float ShadowOverlay::Coverage(const glm::vec2& localPoint) const { return Coverage(Holes(), localPoint); }

// Multiplies the shares of all holes, so a point inside one stays clear whatever the others say,
// and overlapping soft edges get lighter. With softEdge 24, a point 12 units outside a single hole
// keeps 0.5 of the alpha; midway between two such holes it keeps 0.25.
float ShadowOverlay::Coverage(const std::vector<Hole>& holes, const glm::vec2& p) const {
  float keep = 1.0f;
  for (const Hole& h : holes) {
    float outside = 0.0f;
    if (h.round) {
      const glm::vec2 centre = (h.min + h.max) * 0.5f;
      // The shorter side sets the radius, so the circle never leaves its box.
      const float radius = std::min(h.max.x - h.min.x, h.max.y - h.min.y) * 0.5f;
      outside = std::max(0.0f, glm::length(p - centre) - radius);
    } else {
      // Distance to the box, zero inside it: 3 units past the right side and 4 past the top gives
      // 5, which rounds the fade at the corners.
      outside = glm::length(glm::max(glm::vec2(0.0f), glm::max(h.min - p, p - h.max)));
    }
    keep *= softEdge > 0.0f ? SmoothStep(outside / softEdge) : (outside > 0.0f ? 1.0f : 0.0f);
  }
  return keep;
}

void ShadowOverlay::PopulateMesh(engine::ui::UiMesh& mesh) const {
  mesh.Clear();
  const engine::ui::UiRect r = GetRectTransform().Rect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  const std::vector<Hole> holes = Holes();
  // A grid whose lines run along every hole's edges and soft edges: within a cell the
  // coverage changes linearly, so the corners' values draw the fade.
  std::vector<float> xs{r.x, r.x + r.width};
  std::vector<float> ys{r.y, r.y + r.height};
  for (const Hole& h : holes) {
    // A hole from x = 100 to 200 with softEdge 24 puts lines at 76, 100, 200 and 224. A round one
    // adds nine more at steps of 14.8 from 76, because its edge curves through the cells.
    const float edges[2][4] = {{h.min.x - softEdge, h.min.x, h.max.x, h.max.x + softEdge},
                               {h.min.y - softEdge, h.min.y, h.max.y, h.max.y + softEdge}};
    for (float v : edges[0]) AddLine(xs, v, r.x, r.x + r.width);
    for (float v : edges[1]) AddLine(ys, v, r.y, r.y + r.height);
    if (!h.round) continue;
    for (int i = 1; i < kRoundSteps; ++i) {
      const float t = static_cast<float>(i) / kRoundSteps;
      AddLine(xs, glm::mix(edges[0][0], edges[0][3], t), r.x, r.x + r.width);
      AddLine(ys, glm::mix(edges[1][0], edges[1][3], t), r.y, r.y + r.height);
    }
  }
  SortUnique(xs);
  SortUnique(ys);
  const glm::vec4 base = DrawColor().ToVec4();
  std::vector<float> keep(xs.size() * ys.size());
  // Stored row by row and computed once per grid point, as neighbouring cells share corners.
  for (std::size_t j = 0; j < ys.size(); ++j)
    for (std::size_t i = 0; i < xs.size(); ++i) keep[j * xs.size() + i] = Coverage(holes, {xs[i], ys[j]});
  for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
      const std::size_t corner[4] = {j * xs.size() + i, j * xs.size() + i + 1, (j + 1) * xs.size() + i + 1,
                                     (j + 1) * xs.size() + i};
      // Shares are never negative, so a zero sum means all four corners are clear.
      if (keep[corner[0]] + keep[corner[1]] + keep[corner[2]] + keep[corner[3]] <= 0.0f) continue;
      const glm::vec2 pos[4] = {{xs[i], ys[j]}, {xs[i + 1], ys[j]}, {xs[i + 1], ys[j + 1]}, {xs[i], ys[j + 1]}};
      std::uint32_t v[4];
      for (int k = 0; k < 4; ++k) {
        glm::vec4 c = base;
        c.w *= keep[corner[k]];
        v[k] = mesh.AddVertex({pos[k], {0.0f, 0.0f}, c});
      }
      mesh.AddTriangle(v[0], v[1], v[2]);
      mesh.AddTriangle(v[0], v[2], v[3]);
    }
  }
}

}  // namespace ToolsAndMechanics::Tutorial
