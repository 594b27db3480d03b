/*
 * Does the box arithmetic and the small part that renderers share. Bounds keeps a centre and half
 * size, so the Encapsulate methods work out new corners from Min() and Max() and hand them to
 * SetMinMax to convert back. Bounds::Transformed and TestBoundsRenderer::WorldBounds carry eight
 * corners through a matrix, because a rotation can make a different corner the extreme on each
 * axis.
 */
#include "engine/render/RendererBounds.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

GALE_REGISTER_TYPE(engine::Renderer);
GALE_REGISTER_TYPE(engine::TestBoundsRenderer);

namespace engine {

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max) {
  Bounds b;
  b.SetMinMax(min, max);
  return b;
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
  glm::vec3 min(0.0f);
  glm::vec3 max(0.0f);
  // Bits 0, 1 and 2 of the counter pick the side on x, y and z: corner 5 (binary 101) is (+1, -1,
  // +1).
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
    const glm::vec3 p = glm::vec3(matrix * glm::vec4(center_ + sign * extents_, 1.0f));
    // The first corner seeds both limits; starting from zero would stretch a distant box to the
    // origin.
    min = corner == 0 ? p : glm::min(min, p);
    max = corner == 0 ? p : glm::max(max, p);
  }
  return FromMinMax(min, max);
}

// Needs min <= max on each axis, or the half size turns negative and Contains finds no point. From
// 2 to 6 gives a half size of 2 and a centre of 4.
void Bounds::SetMinMax(const glm::vec3& min, const glm::vec3& max) {
  extents_ = (max - min) * 0.5f;
  center_ = min + extents_;
}

void Bounds::Encapsulate(const glm::vec3& point) { SetMinMax(glm::min(Min(), point), glm::max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

void Bounds::Expand(float amount) { extents_ += glm::vec3(amount * 0.5f); }

bool Bounds::Contains(const glm::vec3& point) const {
  const glm::vec3 min = Min();
  const glm::vec3 max = Max();
  return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
         point.z <= max.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const glm::vec3 min = Min();
  const glm::vec3 max = Max();
  const glm::vec3 otherMin = other.Min();
  const glm::vec3 otherMax = other.Max();
  return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
         min.z <= otherMax.z && max.z >= otherMin.z;
}

int Renderer::Layer() const { return GetGameObject().Layer(); }

void Renderer::SetLayer(int layer) { GetGameObject().SetLayer(layer); }

// NaN is tested first because std::clamp would return it unchanged: comparisons with NaN are
// false.
void Renderer::SetFade(float alpha) { fade_ = std::isnan(alpha) ? 1.0f : std::clamp(alpha, 0.0f, 1.0f); }

Bounds TestBoundsRenderer::WorldBounds() const {
  const glm::mat4& toWorld = GetTransform().LocalToWorld();
  const glm::vec3 half = size * 0.5f;
  glm::vec3 min(0.0f);
  glm::vec3 max(0.0f);
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
    const glm::vec3 world = glm::vec3(toWorld * glm::vec4(center + sign * half, 1.0f));
    min = corner == 0 ? world : glm::min(min, world);
    max = corner == 0 ? world : glm::max(max, world);
  }
  return Bounds::FromMinMax(min, max);
}

}  // namespace engine
