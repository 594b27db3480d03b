#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

GALE_REGISTER_TYPE(engine::MeshRenderer);

namespace engine {
namespace {

constexpr float kMinDimension = 1e-4f;  // m, as the generators clamp

// Shapes whose size is a plain scale of one unit shape draw that unit mesh with their size
// in the model matrix: boxes of every size share one mesh, and so one instanced draw.
// Only what the kind reads is kept in `unit`, so equal kinds share the mesh.
bool UnitOf(const PrimitiveShape& s, PrimitiveShape& unit, glm::vec3& scale) {
  unit = PrimitiveShape{};
  unit.kind = s.kind;
  const float r = std::max(s.radius, kMinDimension);
  const float h = std::max(s.height, kMinDimension);
  switch (s.kind) {
    case PrimitiveKind::Box:
      unit.size = glm::vec3(1.0f);
      scale = glm::max(s.size, glm::vec3(kMinDimension));
      return true;
    case PrimitiveKind::Plane:
      unit.size = glm::vec3(1.0f);
      scale = {std::max(s.size.x, kMinDimension), 1.0f, std::max(s.size.z, kMinDimension)};
      return true;
    case PrimitiveKind::Sphere:
      unit.radius = 1.0f;
      unit.segments = s.segments;
      scale = glm::vec3(r);
      return true;
    case PrimitiveKind::Cylinder:
    case PrimitiveKind::Cone:
      unit.radius = 1.0f;
      unit.height = 1.0f;
      unit.segments = s.segments;
      scale = {r, h, r};
      return true;
    case PrimitiveKind::Capsule:
    case PrimitiveKind::Ring:
      break;
  }
  return false;
}

// The stand-in for a unit shape in the sun's depth pass: one per kind and size class, at a
// segment count whose outline a 1024² shadow map cannot tell from another's. A shape under
// a metre across throws a shadow a few texels wide, where six or eight sides look round.
std::shared_ptr<const Mesh> ShadowStandIn(const PrimitiveShape& unit, const glm::vec3& scale) {
  constexpr float kSmall = 0.5f;  // m, the largest radius that takes the coarse stand-in
  const bool small = std::max({scale.x, scale.y, scale.z}) <= kSmall;
  PrimitiveShape proxy = unit;
  // A sphere's rings fall on its equator only when its segments are a multiple of four.
  if (unit.kind == PrimitiveKind::Sphere) proxy.segments = small ? 8 : 12;
  if (unit.kind == PrimitiveKind::Cylinder) proxy.segments = small ? 6 : 12;
  if (unit.kind == PrimitiveKind::Cone) proxy.segments = small ? 6 : 8;
  if (proxy.segments != unit.segments && proxy.segments > 0) {
    // A polygon through the circle's points is smaller than the circle; widened until its
    // area is the circle's, the shadow keeps the shape's weight.
    const float n = static_cast<float>(proxy.segments);
    proxy.radius *= std::sqrt(glm::pi<float>() / (0.5f * n * std::sin(glm::two_pi<float>() / n)));
  }
  return SharedPrimitive(proxy);
}

}  // namespace

bool MeshRenderer::Shape(PrimitiveShape& shape) const {
  const auto kind = PrimitiveKindFromName(mesh);
  if (!kind) return false;
  shape.kind = *kind;
  shape.size = size;
  shape.radius = radius;
  shape.innerRadius = innerRadius;
  shape.height = height;
  shape.segments = segments;
  return true;
}

const Mesh* MeshRenderer::CurrentMesh() const {
  PrimitiveShape shape;
  if (!Shape(shape)) {
    if (warnedName_ != mesh) {
      warnedName_ = mesh;
      Log::Warning("MeshRenderer on '{}': unknown mesh '{}'; use one of {}", GetGameObject().Name(), mesh,
                   PrimitiveKindNames());
    }
    built_.reset();
    return nullptr;
  }
  if (built_ == nullptr || !(shape == builtShape_)) {
    built_ = SharedPrimitive(shape);
    builtShape_ = shape;
  }
  return built_.get();
}

Bounds MeshRenderer::WorldBounds() const {
  const Mesh* m = CurrentMesh();
  if (m == nullptr) return Bounds(GetTransform().Position(), glm::vec3(0.0f));
  return m->LocalBounds().Transformed(GetTransform().LocalToWorld());
}

void MeshRenderer::CollectDrawItems(const RenderView&, DrawList& out) {
  const Mesh* m = CurrentMesh();
  if (m == nullptr) return;
  DrawItem item;
  item.model = GetTransform().LocalToWorld();
  const bool faceted = !unlit;
  if (drawnFor_ != builtShape_ || drawn_ == nullptr || drawnFaceted_ != faceted) {
    PrimitiveShape unit;
    drawnScale_ = glm::vec3(1.0f);
    const bool scalable = UnitOf(builtShape_, unit, drawnScale_);
    drawn_ = SharedPrimitive(scalable ? unit : builtShape_, faceted);
    shadowStandIn_ = scalable ? ShadowStandIn(unit, drawnScale_) : nullptr;
    drawnFor_ = builtShape_;
    drawnFaceted_ = faceted;
  }
  item.mesh = drawn_.get();
  item.shadowMesh = shadowStandIn_.get();
  item.model = glm::scale(item.model, drawnScale_);
  item.color = color;
  item.shading = unlit ? Shading::Unlit : Shading::Lit;
  item.layer = Layer();
  item.castsShadow = castShadows && color.a > 0.5f;
  item.receivesShadow = receiveShadows;
  // Flat shapes are seen from both sides; closed ones only from outside.
  item.twoSided = builtShape_.kind == PrimitiveKind::Plane || builtShape_.kind == PrimitiveKind::Ring;
  out.push_back(item);
}

}  // namespace engine
