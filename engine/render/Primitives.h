// The primitive shapes that scenes name for their meshes (box, sphere, cylinder, cone,
// capsule, plane, ring) and an open funnel surface, built as CPU meshes with
// outward normals and counter-clockwise outward faces. MeshRenderer asks SharedPrimitive
// for its shape; equal shapes share one mesh.
//
// Placement: box, sphere, cylinder, cone and capsule are centred on the origin with their
// axis along +y (cylinders, cones and capsules span -height/2 … +height/2; the cone's tip is
// on top; a capsule's height includes its two half-spheres); plane and ring lie in the x–z
// plane facing +y; the funnel rises from y = 0 to its height.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/render/Mesh.h"

namespace engine {

enum class PrimitiveKind { Box, Sphere, Cylinder, Cone, Capsule, Plane, Ring };

// Which fields each kind reads: box: size; sphere: radius; cylinder, cone, capsule:
// radius and height; plane: size.x and size.z; ring: innerRadius and radius (the outer one).
struct PrimitiveShape {
  PrimitiveKind kind = PrimitiveKind::Box;
  glm::vec3 size{1.0f};      // m
  float radius = 0.5f;       // m, > 0
  float innerRadius = 0.25f; // m, 0 … radius
  float height = 1.0f;       // m, > 0
  int segments = 24;         // around the axis, 3–256; spheres get half as many rings
  friend bool operator==(const PrimitiveShape&, const PrimitiveShape&) = default;
};

std::optional<PrimitiveKind> PrimitiveKindFromName(std::string_view name);
std::string_view PrimitiveKindName(PrimitiveKind kind);
// "box, sphere, ..." for messages that list what is accepted.
std::string_view PrimitiveKindNames();

// Generators. Out-of-range sizes and counts are clamped to the nearest sound value.
Mesh MakeBox(const glm::vec3& size);
Mesh MakeSphere(float radius, int segments);
Mesh MakeCylinder(float radius, float height, int segments);
Mesh MakeCone(float radius, float height, int segments);
Mesh MakeCapsule(float radius, float height, int segments);
Mesh MakePlane(float sizeX, float sizeZ);
Mesh MakeRing(float innerRadius, float outerRadius, int segments);
// An open surface of revolution whose radius grows from bottom to top along a curve
// (flare 1 = straight cone, larger = a trumpet); uv.x runs around, uv.y up (0–1).
Mesh MakeFunnel(float bottomRadius, float topRadius, float height, float flare, int segments, int rows);

Mesh BuildPrimitive(const PrimitiveShape& shape);
// One mesh per distinct shape, shared by everyone who asks while anyone holds it; `faceted`
// gives the flat-shaded copy the lit renderer draws (see Faceted).
std::shared_ptr<const Mesh> SharedPrimitive(const PrimitiveShape& shape, bool faceted = false);

}  // namespace engine
