/*
 * Turns an element's current rectangle into anchors, which are fractions of its parent's
 * rectangle, and finds its centre in world space. Both setters first go through SizedParent, which
 * logs and returns null when there is no parent rectangle to divide by. They then flush the
 * authored position and read the geometry before writing any anchor, since the writes change what
 * those reads would return.
 */
#include "util/ExtensionUiRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {

using engine::ui::RectTransform;
using engine::ui::UiRect;

// To 4 decimals, ties to even, in double precision on the single-precision quotient.
float Round4(float quotient) {
  // A quotient of 0.33333 becomes 3333.3, rounds to 3333 and comes back as 0.3333.
  const double scaled = static_cast<double>(quotient) * 10000.0;
  return static_cast<float>(std::nearbyint(scaled) / 10000.0);
}

const RectTransform* SizedParent(const RectTransform& r, const char* operation) {
  const engine::Transform* parent = r.GetTransform().Parent();
  const RectTransform* p = parent == nullptr ? nullptr : parent->GetGameObject().GetComponent<RectTransform>();
  if (p == nullptr) {
    engine::Log::Warning("{} on '{}' skipped: it needs a parent with a RectTransform; move it under a UI element",
                         operation, r.GetGameObject().Name());
    return nullptr;
  }
  const UiRect rect = p->Rect();
  // Width and height are both divisors in the callers, so one zero side is enough to refuse.
  if (rect.width == 0.0f || rect.height == 0.0f) {
    engine::Log::Warning("{} on '{}' skipped: the parent '{}' has no size; give it a width and height first", operation,
                         r.GetGameObject().Name(), p->GetGameObject().Name());
    return nullptr;
  }
  return p;
}

}  // namespace

glm::vec3 ExtensionUiRect::GetCenter(const RectTransform& r) {
  r.FlushAuthoredPosition();
  return r.GetTransform().TransformPoint(glm::vec3(r.Rect().Center(), 0.0f));
}

void ExtensionUiRect::SetAnchorsToCorners(RectTransform& r) {
  const RectTransform* parent = SizedParent(r, "SetAnchorsToCorners");
  if (parent == nullptr) return;
  r.FlushAuthoredPosition();
  const UiRect R = r.Rect();
  const UiRect P = parent->Rect();
  const glm::vec3 p = r.GetTransform().LocalPosition();
  // R is relative to the element's pivot, and p carries it into the parent's space. With P.x =
  // -100, P.width = 200, p.x = 10 and R.x = -30 this gives 80 / 200 = 0.4.
  const float minX = Round4((R.x + p.x - P.x) / P.width);
  const float minY = Round4((p.y + R.y - P.y) / P.height);
  const float w = Round4(R.width / P.width);
  const float h = Round4(R.height / P.height);
  r.SetAnchors({minX, minY}, {minX + w, minY + h});
  r.SetOffsetMin({0.0f, 0.0f});
  r.SetOffsetMax({0.0f, 0.0f});
}

void ExtensionUiRect::SetAnchorsToPivot(RectTransform& r) {
  const RectTransform* parent = SizedParent(r, "SetAnchorsToPivot");
  if (parent == nullptr) return;
  r.FlushAuthoredPosition();
  // Taken before SetAnchors, because the rectangle depends on the anchors.
  const glm::vec2 size = r.Rect().Size();
  const glm::vec3 p = r.GetTransform().LocalPosition();
  const UiRect P = parent->Rect();
  const glm::vec2 q = parent->Pivot();
  // p is measured from the parent's pivot, so adding q makes the fraction count from the minimum
  // corner: 50 / 200 + 0.5 = 0.75.
  const glm::vec2 a(p.x / P.width + q.x, p.y / P.height + q.y);
  r.SetAnchors(a, a);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition({0.0f, 0.0f});
}
