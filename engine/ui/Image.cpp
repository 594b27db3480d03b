#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/trigonometric.hpp>

GALE_REGISTER_TYPE(engine::ui::Image);

namespace engine::ui {
namespace {

struct Sweep {
  glm::vec2 pivot;  // 0–1 of the rectangle: the point the fill turns about
  float from;       // degrees, counter-clockwise from +x
  float to;         // from <= to
};

// Where a ray from `c` at `degrees` leaves the rectangle [min, max] (c inside or on it).
glm::vec2 ExitPoint(const glm::vec2& c, float degrees, const glm::vec2& min, const glm::vec2& max) {
  const glm::vec2 d(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
  float t = std::numeric_limits<float>::max();
  if (d.x > 1e-6f) t = std::min(t, (max.x - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (min.x - c.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (max.y - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (min.y - c.y) / d.y);
  const glm::vec2 p = c + d * t;
  return glm::clamp(p, min, max);
}

float AngleOf(const glm::vec2& from, const glm::vec2& to) {
  return glm::degrees(std::atan2(to.y - from.y, to.x - from.x));
}

// The arc (start, span) a radial method turns through, before the fill amount.
Sweep RadialSweep(FillMethod method, int origin, float amount, bool clockwise) {
  glm::vec2 pivot(0.5f);
  float start = 0.0f;
  float span = 360.0f;
  switch (method) {
    case FillMethod::Radial90: {
      static constexpr glm::vec2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static constexpr float kStarts[] = {0.0f, 270.0f, 180.0f, 90.0f};
      pivot = kCorners[origin];
      start = kStarts[origin];
      span = 90.0f;
      break;
    }
    case FillMethod::Radial180: {
      static constexpr glm::vec2 kEdges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static constexpr float kStarts[] = {0.0f, 270.0f, 180.0f, 90.0f};
      pivot = kEdges[origin];
      start = kStarts[origin];
      span = 180.0f;
      break;
    }
    default: {
      // A full turn starts at the origin's side and runs either way from it.
      static constexpr float kStarts[] = {270.0f, 0.0f, 90.0f, 180.0f};
      const float s = kStarts[origin];
      return clockwise ? Sweep{pivot, s - 360.0f * amount, s} : Sweep{pivot, s, s + 360.0f * amount};
    }
  }
  // Part turns sweep from the far end of their arc when clockwise.
  if (clockwise) return {pivot, start + span * (1.0f - amount), start + span};
  return {pivot, start, start + span * amount};
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::PopulateMesh(UiMesh& mesh) const {
  mesh.Clear();
  const UiRect r = GetRectTransform().Rect();
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  if (type != ImageType::Filled) {
    mesh.AddQuad(r.Min(), r.Max(), {0, 0}, {1, 1}, DrawColor().ToVec4());
    return;
  }
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    PopulateLinear(mesh, r, amount);
    return;
  }
  PopulateRadial(mesh, r, amount);
}

void Image::PopulateLinear(UiMesh& mesh, const UiRect& r, float amount) const {
  const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  glm::vec2 uvMin(0.0f), uvMax(1.0f);
  if (fillOrigin == 1) uvMin[axis] = 1.0f - amount;
  else uvMax[axis] = amount;
  const glm::vec2 min = r.Min() + uvMin * r.Size();
  const glm::vec2 max = r.Min() + uvMax * r.Size();
  mesh.AddQuad(min, max, uvMin, uvMax, DrawColor().ToVec4());
}

void Image::PopulateRadial(UiMesh& mesh, const UiRect& r, float amount) const {
  const int origin = std::clamp(fillOrigin, 0, 3);
  const Sweep sweep = RadialSweep(fillMethod, origin, amount, fillClockwise);
  const glm::vec4 colour = DrawColor().ToVec4();
  const glm::vec2 min = r.Min(), max = r.Max(), size = r.Size();
  const glm::vec2 centre = min + sweep.pivot * size;
  auto vertex = [&](const glm::vec2& p) { return mesh.AddVertex({p, (p - min) / size, colour}); };

  // The outline is the exit point at each end of the arc and every rectangle corner whose
  // direction lies inside it; a fan from the pivot covers it.
  std::vector<glm::vec2> outline{ExitPoint(centre, sweep.from, min, max)};
  const glm::vec2 rectCorners[] = {min, {max.x, min.y}, max, {min.x, max.y}};
  struct Corner {
    float angle;
    glm::vec2 p;
  };
  std::vector<Corner> inside;
  for (const glm::vec2& c : rectCorners) {
    if (c == centre) continue;
    float a = AngleOf(centre, c);
    while (a < sweep.from) a += 360.0f;
    while (a - 360.0f >= sweep.from) a -= 360.0f;
    if (a > sweep.from && a < sweep.to) inside.push_back({a, c});
  }
  std::sort(inside.begin(), inside.end(), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
  for (const Corner& c : inside) outline.push_back(c.p);
  outline.push_back(ExitPoint(centre, sweep.to, min, max));

  const std::uint32_t hub = vertex(centre);
  std::uint32_t previous = vertex(outline.front());
  for (std::size_t i = 1; i < outline.size(); ++i) {
    const std::uint32_t next = vertex(outline[i]);
    mesh.AddTriangle(hub, previous, next);
    previous = next;
  }
}

}  // namespace engine::ui
