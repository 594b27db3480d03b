/*
 * Keeps an element's position in its Transform and works out the anchored position as local
 * position minus anchor reference. A position loaded from scene data waits in authoredPosition_
 * until a flush writes it to the Transform and sets the member to NaN. Setters that change the
 * rectangle record the anchored positions of the subtree, apply the change and write those
 * positions back. Rectangles are not cached: Rect asks the parent's Rect, and so on up the
 * hierarchy.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ScratchList.h"

GALE_REGISTER_TYPE(engine::ui::RectTransform);

namespace engine::ui {
namespace {

bool IsAuthored(const glm::vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Stops at a child without a RectTransform. Elements below such a child see an empty parent
// rectangle, so a change up here does not move their anchor reference.
void CollectSubtree(RectTransform& root, std::vector<std::pair<RectTransform*, glm::vec2>>& out) {
  out.emplace_back(&root, root.AnchoredPosition());
  for (Transform* child : root.GetTransform().Children())
    if (auto* rt = child->GetGameObject().GetComponent<RectTransform>()) CollectSubtree(*rt, out);
}

}  // namespace

RectTransform& RectTransform::Ensure(GameObject& go) {
  if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
  return go.AddComponent<RectTransform>();
}

// ---- Layout values ----

glm::vec2 RectTransform::AnchoredPosition() const {
  // While a scene value is pending, the Transform does not reflect it yet, so the pending value
  // wins.
  if (IsAuthored(authoredPosition_)) return authoredPosition_;
  return glm::vec2(GetTransform().LocalPosition()) - AnchorReference();
}

template <class Change>
void RectTransform::ChangeKeepingAnchoredPositions(Change change) {
  // Parents come first in the list, so each child is placed in its parent's new rectangle.
  ScratchList<std::pair<RectTransform*, glm::vec2>> keptList;
  std::vector<std::pair<RectTransform*, glm::vec2>>& kept = *keptList;
  // Must run before the change: anchored positions are derived from the current anchors and sizes,
  // and would read differently afterwards.
  CollectSubtree(*this, kept);
  change();
  for (auto& [rt, anchored] : kept) rt->SetAnchoredPosition(anchored);
}

void RectTransform::SetAnchorMin(const glm::vec2& v) {
  if (v == anchorMin_) return;
  ChangeKeepingAnchoredPositions([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(const glm::vec2& v) {
  if (v == anchorMax_) return;
  ChangeKeepingAnchoredPositions([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(const glm::vec2& min, const glm::vec2& max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  // Both anchors change inside one callback, so the subtree is walked once.
  ChangeKeepingAnchoredPositions([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(const glm::vec2& v) {
  if (v == pivot_) return;
  ChangeKeepingAnchoredPositions([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(const glm::vec2& v) {
  if (v == sizeDelta_) return;
  ChangeKeepingAnchoredPositions([&] { sizeDelta_ = v; });
}

void RectTransform::SetAnchoredPosition(const glm::vec2& v) {
  authoredPosition_ = glm::vec2(std::numeric_limits<float>::quiet_NaN());
  Transform& t = GetTransform();
  const glm::vec2 local = AnchorReference() + v;
  t.SetLocalPosition({local.x, local.y, t.LocalPosition().z});
}

glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }

glm::vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

// Moves the lower-left corner and leaves OffsetMax where it was. With anchored position 10, size
// delta 100 and pivot 0.5 the offsets are -40 and 60; setting the minimum to -20 gives delta 20,
// position 20 and size 80, so the maximum is still 60.
void RectTransform::SetOffsetMin(const glm::vec2& v) {
  const glm::vec2 delta = v - OffsetMin();
  if (delta == glm::vec2(0.0f)) return;
  const glm::vec2 anchored = AnchoredPosition() + delta * (glm::vec2(1.0f) - pivot_);
  SetSizeDelta(sizeDelta_ - delta);
  SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(const glm::vec2& v) {
  const glm::vec2 delta = v - OffsetMax();
  if (delta == glm::vec2(0.0f)) return;
  const glm::vec2 anchored = AnchoredPosition() + delta * pivot_;
  SetSizeDelta(sizeDelta_ + delta);
  SetAnchoredPosition(anchored);
}

// ---- Geometry ----

const RectTransform* RectTransform::ParentRectTransform() const {
  const Transform* parent = GetTransform().Parent();
  return parent == nullptr ? nullptr : parent->GetGameObject().GetComponent<RectTransform>();
}

UiRect RectTransform::ParentRect() const {
  const RectTransform* parent = ParentRectTransform();
  return parent == nullptr ? UiRect{} : parent->Rect();
}

UiRect RectTransform::Rect() const {
  // A parent 800 wide with anchors 0.25 and 0.75 and a size delta of -20 gives 400 - 20 = 380;
  // with pivot 0.5 the rectangle runs from -190 to 190.
  const glm::vec2 size = ParentRect().Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  const glm::vec2 min = -pivot_ * size;
  return {min.x, min.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
  const UiRect parent = ParentRect();
  // For a parent spanning -400 to 400, the same anchors and pivot 0 give -400 + 800 * 0.25 = -200.
  return parent.Min() + parent.Size() * glm::mix(anchorMin_, anchorMax_, pivot_);
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
  const UiRect r = Rect();
  return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.y + r.height, 0.0f),
          glm::vec3(r.x + r.width, r.y + r.height, 0.0f), glm::vec3(r.x + r.width, r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  // TransformPoint reads the Transforms, which lack any position still pending here or in a
  // parent.
  FlushAuthoredPosition();
  std::array<glm::vec3, 4> corners = GetLocalCorners();
  const Transform& t = GetTransform();
  for (glm::vec3& c : corners) c = t.TransformPoint(c);
  return corners;
}

glm::vec2 RectTransform::ScreenToLocal(const glm::vec2& screenPoint) const {
  FlushAuthoredPosition();
  return glm::vec2(GetTransform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f}));
}

bool RectTransform::ContainsScreenPoint(const glm::vec2& screenPoint) const {
  // Testing in local space takes the element's rotation and scale into account.
  return Rect().Contains(ScreenToLocal(screenPoint));
}

void RectTransform::FlushAuthoredPosition() const {
  // Climbs until a parent has no RectTransform. World positions depend on the parents too, so
  // flushing this element alone would not be enough.
  if (const RectTransform* parent = ParentRectTransform()) parent->FlushAuthoredPosition();
  ApplyOwnAuthoredPosition();
}

void RectTransform::ApplyOwnAuthoredPosition() const {
  if (!IsAuthored(authoredPosition_)) return;
  // The copy is needed: SetAnchoredPosition takes a reference and resets authoredPosition_ before
  // reading its argument, so passing the member itself would write NaN.
  const glm::vec2 anchored = authoredPosition_;
  const_cast<RectTransform*>(this)->SetAnchoredPosition(anchored);
}

}  // namespace engine::ui
