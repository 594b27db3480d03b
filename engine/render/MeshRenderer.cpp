#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

GALE_REGISTER_TYPE(engine::MeshRenderer);

namespace engine {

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
  if (!unlit) {
    if (faceted_ == nullptr || !(facetedShape_ == builtShape_)) {
      faceted_ = SharedPrimitive(builtShape_, true);
      facetedShape_ = builtShape_;
    }
    m = faceted_.get();
  }
  item.mesh = m;
  item.model = GetTransform().LocalToWorld();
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
