// What every renderer shares with the rest of the engine: its world-space bounds and the
// layer it draws on. Bounds is the axis-aligned box value type; Renderer is the abstract
// component base the GL renderer implements; TestBoundsRenderer is a box-only renderer for
// tests and headless scenes. Read by bounds helpers, cameras and culling.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/InstanceList.h"
#include "engine/render/DrawList.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// Axis-aligned box in world space, stored as centre and half size.
class Bounds {
 public:
  Bounds() = default;
  Bounds(const glm::vec3& center, const glm::vec3& size) : center_(center), extents_(size * 0.5f) {}
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);
  // The box around this box's eight corners carried through a matrix.
  Bounds Transformed(const glm::mat4& matrix) const;

  // Shape
  const glm::vec3& Center() const { return center_; }
  glm::vec3 Size() const { return extents_ * 2.0f; }
  const glm::vec3& Extents() const { return extents_; }
  glm::vec3 Min() const { return center_ - extents_; }
  glm::vec3 Max() const { return center_ + extents_; }
  void SetCenter(const glm::vec3& center) { center_ = center; }
  void SetSize(const glm::vec3& size) { extents_ = size * 0.5f; }
  void SetMinMax(const glm::vec3& min, const glm::vec3& max);

  // Growing
  void Encapsulate(const glm::vec3& point);
  void Encapsulate(const Bounds& other);
  void Expand(float amount);  // adds `amount` to the size on every axis

  // Queries; points on the faces count as inside.
  bool Contains(const glm::vec3& point) const;
  bool Intersects(const Bounds& other) const;

  friend bool operator==(const Bounds&, const Bounds&) = default;

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 extents_{0.0f};
};

// Base of every component that draws. The renderer draws on its object's layer.
class Renderer : public Component {
 public:
  virtual Bounds WorldBounds() const = 0;
  // Adds what it draws this frame; called by the frame renderer only while a GL context
  // exists, for enabled renderers on active objects. Draws nothing by default.
  virtual void CollectDrawItems(const RenderView& view, DrawList& out) {
    (void)view;
    (void)out;
  }
  // What it may draw at some point, for building programs before play: by default what it
  // draws now. A renderer that draws nothing until something happens adds one of its kind.
  virtual void CollectPossibleDrawItems(const RenderView& view, DrawList& out) { CollectDrawItems(view, out); }

  int Layer() const;
  void SetLayer(int layer);  // moves its whole scene object to the layer

  // Opacity over what it draws: 1 as authored (the default), lower to let what is behind
  // show through. Below 1 it is drawn translucent and keeps its shadow; a static object
  // leaves its merged mesh for as long, the rest of that mesh drawn as before. Clamped to
  // 0 … 1; a value that is not a number counts as 1.
  void SetFade(float alpha);
  float Fade() const { return fade_; }
  bool Faded() const { return fade_ < 1.0f; }

 private:
  InstanceList<Renderer>::Member listed_{this};  // for the frame renderer's walk
  float fade_ = 1.0f;
};

// A renderer that draws nothing and only has a box: stands in for meshes where no GL
// context exists.
class TestBoundsRenderer final : public Renderer {
 public:
  glm::vec3 center{0.0f};  // m, local space
  glm::vec3 size{1.0f};    // m, local space, >= 0

  // The local box through the world matrix: the box around its eight transformed corners.
  Bounds WorldBounds() const override;

  static void Describe(TypeInfo<TestBoundsRenderer>& t) {
    t.Base<Renderer>();
    t.Field("center", &TestBoundsRenderer::center);
    t.Field("size", &TestBoundsRenderer::size);
  }
};

}  // namespace engine
