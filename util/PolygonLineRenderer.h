// Draws a regular polygon (or, with many corners, a circle) as a closed line around the
// object's local position, in the x–y plane, first corner at +y, counter-clockwise. An
// authoring aid on range rings and markers; DrawPolygon is registered by name for
// authored callbacks, and nothing in the running game calls it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/TypeRegistry.h"

class PolygonLineRenderer : public engine::Component {
 public:
  engine::Ref<engine::LineRenderer> lineRenderer;  // may be empty: the object's own, made if missing
  // Finer than any line shows; above it a load is refused.
  static constexpr int kMaxVertexNumber = 4096;

  float radius = 1.0f;      // m, circumradius, > 0
  int vertexNumber = 360;   // corners, 3–kMaxVertexNumber

  // Fills the line with the polygon's corners and closes it.
  void DrawPolygon();

  static void Describe(engine::TypeInfo<PolygonLineRenderer>& t) {
    t.Base<engine::Component>();
    t.Field("lineRenderer", &PolygonLineRenderer::lineRenderer);
    t.Field("radius", &PolygonLineRenderer::radius, engine::NotNegative());
    t.Field("vertexNumber", &PolygonLineRenderer::vertexNumber, engine::CountUpTo(kMaxVertexNumber));
    t.Method<&PolygonLineRenderer::DrawPolygon>("DrawPolygon");
  }
};
