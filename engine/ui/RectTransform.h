// The layout rectangle of a UI element, a component next to its object's Transform:
// anchors in the parent's rectangle, pivot, size delta and anchored position. Added by
// scenes or by code (RectTransform::Ensure); read by layout code, the event system and the
// UI renderer. The Transform stays the truth for where the element is.
#pragma once

#include <array>
#include <limits>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

// Layout, in the parent's local space (origin at the parent's pivot):
//   size            = parentSize * (anchorMax - anchorMin) + sizeDelta
//   anchorReference = parentMin + parentSize * lerp(anchorMin, anchorMax, pivot)
//   localPosition   = anchorReference + anchoredPosition
// A parent without a RectTransform counts as an empty rectangle at its origin. Changing a
// rectangle keeps the anchored positions of its descendants, so children follow their
// anchors when a parent (or the screen) changes size. Tweens and helpers may move the
// Transform directly; the anchored position reads that back.
class RectTransform final : public Component {
 public:
  // The object's RectTransform, added when missing.
  static RectTransform& Ensure(GameObject& go);

  // Layout values
  const glm::vec2& AnchorMin() const { return anchorMin_; }
  const glm::vec2& AnchorMax() const { return anchorMax_; }
  const glm::vec2& Pivot() const { return pivot_; }
  const glm::vec2& SizeDelta() const { return sizeDelta_; }
  glm::vec2 AnchoredPosition() const;
  void SetAnchorMin(const glm::vec2& v);
  void SetAnchorMax(const glm::vec2& v);
  void SetAnchors(const glm::vec2& min, const glm::vec2& max);
  void SetPivot(const glm::vec2& v);
  void SetSizeDelta(const glm::vec2& v);
  void SetAnchoredPosition(const glm::vec2& v);
  // Distances of the rectangle's corners from their anchors, as in the parent's space.
  glm::vec2 OffsetMin() const;
  glm::vec2 OffsetMax() const;
  void SetOffsetMin(const glm::vec2& v);
  void SetOffsetMax(const glm::vec2& v);

  // Geometry
  // The rectangle in its own local space (the pivot at the origin).
  UiRect Rect() const;
  UiRect ParentRect() const;
  glm::vec2 AnchorReference() const;
  // Corners in world space (screen pixels under a canvas): bottom-left, top-left,
  // top-right, bottom-right.
  std::array<glm::vec3, 4> GetWorldCorners() const;
  std::array<glm::vec3, 4> GetLocalCorners() const;
  // The screen point in the rectangle's local plane (z dropped).
  glm::vec2 ScreenToLocal(const glm::vec2& screenPoint) const;
  bool ContainsScreenPoint(const glm::vec2& screenPoint) const;

  // Writes an authored anchored position into the Transform, parents first. Queries call
  // it themselves; the UI pass calls it for objects that have not woken yet.
  void FlushAuthoredPosition() const;
  // This one only, for a pass that has flushed the parents already.
  void ApplyOwnAuthoredPosition() const;

  void Awake() override { FlushAuthoredPosition(); }

  static void Describe(TypeInfo<RectTransform>& t) {
    t.Base<Component>();
    t.Field("anchorMin", &RectTransform::anchorMin_);
    t.Field("anchorMax", &RectTransform::anchorMax_);
    t.Field("pivot", &RectTransform::pivot_);
    t.Field("sizeDelta", &RectTransform::sizeDelta_);
    t.Field("anchoredPosition", &RectTransform::authoredPosition_);
  }

 private:
  template <class Change>
  void ChangeKeepingAnchoredPositions(Change change);
  const RectTransform* ParentRectTransform() const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};      // 0–1 of the rectangle
  glm::vec2 sizeDelta_{100.0f};  // canvas units
  // Set by scene data only; NaN once written into the Transform (or when not authored).
  mutable glm::vec2 authoredPosition_{std::numeric_limits<float>::quiet_NaN()};
};

}  // namespace engine::ui
