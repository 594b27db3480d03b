// Draws a primitive mesh (named in the data: box, sphere, cylinder, cone, capsule, plane,
// ring) in one flat colour, lit by the sun or unlit, opaque or translucent (colour alpha
// below 1). Authored on scene objects; the frame renderer draws it, bounds helpers read
// WorldBounds. See Primitives.h for each shape's placement and which fields it reads.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Primitives.h"
#include "engine/render/RendererBounds.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class MeshRenderer final : public Renderer {
 public:
  std::string mesh = "box";       // box, sphere, cylinder, cone, capsule, plane, ring
  glm::vec3 size{1.0f};           // m, box edges; plane uses x and z
  float radius = 0.5f;            // m, sphere, cylinder, cone, capsule; the ring's outer radius
  float innerRadius = 0.25f;      // m, the ring's hole, 0 … radius
  float height = 1.0f;            // m, cylinder, cone, capsule (whole length)
  int segments = 24;              // 3–256, around the axis
  Color color{0.8f, 0.8f, 0.8f, 1.0f};  // alpha below 1 draws it translucent
  bool unlit = false;             // true: its colour as it is, for glowing or marker parts
  bool castShadows = true;
  bool receiveShadows = true;  // false: lit by the sun alone, for what shadows would barely mark

  // The mesh of its shape now, or nullptr when `mesh` names no primitive (logged once).
  const Mesh* CurrentMesh() const;
  // The shape the fields describe; false when `mesh` names no primitive.
  bool Shape(PrimitiveShape& shape) const;

  Bounds WorldBounds() const override;
  void CollectDrawItems(const RenderView& view, DrawList& out) override;

  static void Describe(TypeInfo<MeshRenderer>& t) {
    t.Base<Renderer>();
    t.Field("mesh", &MeshRenderer::mesh);
    t.Field("size", &MeshRenderer::size, engine::NotNegative());
    t.Field("radius", &MeshRenderer::radius, engine::NotNegative());
    t.Field("innerRadius", &MeshRenderer::innerRadius, engine::NotNegative());
    t.Field("height", &MeshRenderer::height, engine::NotNegative());
    t.Field("segments", &MeshRenderer::segments);
    t.Field("color", &MeshRenderer::color);
    t.Field("unlit", &MeshRenderer::unlit);
    t.Field("castShadows", &MeshRenderer::castShadows);
    t.Field("receiveShadows", &MeshRenderer::receiveShadows);
  }

 private:
  mutable std::shared_ptr<const Mesh> built_;
  // What it draws: the unit mesh of builtShape_ (faceted when lit) and the scale that
  // gives it its size, or the mesh of the shape itself where no scale can.
  std::shared_ptr<const Mesh> drawn_;
  std::shared_ptr<const Mesh> shadowStandIn_;
  PrimitiveShape drawnFor_;
  bool drawnFaceted_ = false;
  glm::vec3 drawnScale_{1.0f};
  mutable PrimitiveShape builtShape_;
  mutable std::string warnedName_;
};

}  // namespace engine
