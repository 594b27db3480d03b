/*
 * Turns a list of points into a camera-facing strip of triangles whenever draw items are
 * collected. CollectDrawItems passes the viewer's position to BuildRibbon, which reads the points
 * through WorldPosition and refills the one mesh the component keeps. The draw item points at that
 * mesh, so the component must outlive the list, and a later BuildRibbon call overwrites the shape.
 */
#include "engine/render/LineRenderer.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

GALE_REGISTER_TYPE(engine::LineRenderer);

namespace engine {

// A negative count empties the list, as zero does.
void LineRenderer::SetPositionCount(int count) { positions.resize(count < 0 ? 0 : static_cast<std::size_t>(count)); }

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) throw PositionIndexException();
  return positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (index < 0 || index >= PositionCount()) throw PositionIndexException();
  positions[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::WorldPosition(int index) const {
  const glm::vec3 p = GetPosition(index);
  return useWorldSpace ? p : GetTransform().TransformPoint(p);
}

const Mesh& LineRenderer::BuildRibbon(const glm::vec3& eye) {
  ribbon_.Clear();
  const int n = PositionCount();
  if (n < 2) return ribbon_;
  std::vector<glm::vec3> world(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) world[static_cast<std::size_t>(i)] = WorldPosition(i);
  const bool closed = loop && n > 2;
  const int last = n - 1;
  auto at = [&](int i) { return world[static_cast<std::size_t>(i)]; };
  // A closed line visits its first point again at the end, so four points give five vertex pairs
  // and four quads; open, they give four pairs and three quads. The repeat lets u reach 1 at the
  // seam instead of running back to 0.
  for (int i = 0; i <= (closed ? n : last); ++i) {
    const int k = i % n;
    const int prev = closed ? (k + n - 1) % n : std::max(k - 1, 0);
    const int next = closed ? (k + 1) % n : std::min(k + 1, last);
    glm::vec3 tangent = at(next) - at(prev);
    if (glm::length(tangent) < 1e-6f) tangent = {1, 0, 0};
    const glm::vec3 toEye = eye - at(k);
    glm::vec3 side = glm::cross(tangent, toEye);
    // The cross product vanishes where the line points straight at the eye, so world up stands in
    // for the view direction, and +z is the side when the line is vertical too.
    if (glm::length(side) < 1e-6f) side = glm::cross(tangent, glm::vec3(0, 1, 0));
    if (glm::length(side) < 1e-6f) side = {0, 0, 1};
    side = glm::normalize(side) * (width * 0.5f);
    const glm::vec3 facing = glm::length(toEye) > 1e-6f ? glm::normalize(toEye) : glm::vec3(0, 1, 0);
    const float u = static_cast<float>(i) / static_cast<float>(closed ? n : last);
    ribbon_.AddVertex(at(k) - side, facing, {u, 0.0f});
    ribbon_.AddVertex(at(k) + side, facing, {u, 1.0f});
  }
  // At least two pairs exist here, so the subtraction cannot wrap.
  const auto quads = static_cast<std::uint32_t>(ribbon_.vertices.size() / 2 - 1);
  for (std::uint32_t q = 0; q < quads; ++q) {
    ribbon_.AddTriangle(2 * q, 2 * q + 1, 2 * q + 3);
    ribbon_.AddTriangle(2 * q, 2 * q + 3, 2 * q + 2);
  }
  return ribbon_;
}

Bounds LineRenderer::WorldBounds() const {
  if (positions.empty()) return Bounds(GetTransform().Position(), glm::vec3(0.0f));
  Bounds b(WorldPosition(0), glm::vec3(0.0f));
  for (int i = 1; i < PositionCount(); ++i) b.Encapsulate(WorldPosition(i));
  b.Expand(width);
  return b;
}

void LineRenderer::CollectDrawItems(const RenderView& view, DrawList& out) {
  const Mesh& m = BuildRibbon(view.eye);
  if (m.indices.empty()) return;
  DrawItem item;
  item.mesh = &m;
  item.color = color;
  item.shading = Shading::Unlit;
  item.layer = Layer();
  item.castsShadow = false;
  item.twoSided = true;
  out.push_back(item);
}

}  // namespace engine
