// Draws a polyline of points as a flat ribbon of constant width that always faces the
// camera, in one unlit colour; open or closed into a loop. Authored in scenes or filled by
// code (SetPositions, SetPosition); the frame renderer draws it. Points are in world space,
// or in the object's local space when useWorldSpace is false.
#pragma once

#include <stdexcept>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/RendererBounds.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// GetPosition or SetPosition past the points.
class PositionIndexException : public std::out_of_range {
 public:
  PositionIndexException() : std::out_of_range("LineRenderer position index is outside its points") {}
};

class LineRenderer final : public Renderer {
 public:
  std::vector<glm::vec3> positions;  // m
  float width = 0.1f;                // m, > 0
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  bool loop = false;                 // joins the last point back to the first
  bool useWorldSpace = true;

  // Points
  int PositionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count);  // new points start at the origin
  // Out-of-range indices throw std::out_of_range("LineRenderer position index").
  glm::vec3 GetPosition(int index) const;
  void SetPosition(int index, const glm::vec3& position);
  void SetPositions(std::vector<glm::vec3> points) { positions = std::move(points); }
  // A point in world space, whatever the space the points are kept in.
  glm::vec3 WorldPosition(int index) const;

  // The camera-facing ribbon for a viewer at `eye` (two vertices per point).
  const Mesh& BuildRibbon(const glm::vec3& eye);

  Bounds WorldBounds() const override;
  void CollectDrawItems(const RenderView& view, DrawList& out) override;

  static void Describe(TypeInfo<LineRenderer>& t) {
    t.Base<Renderer>();
    t.Field("positions", &LineRenderer::positions);
    t.Field("width", &LineRenderer::width, engine::NotNegative());
    t.Field("color", &LineRenderer::color);
    t.Field("loop", &LineRenderer::loop);
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
  }

 private:
  Mesh ribbon_;
};

}  // namespace engine
