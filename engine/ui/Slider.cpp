/*
 * Turns a value in a range into a fraction and shows it by moving the anchors of the fill and
 * handle. Setters and pointer input end in Set, which clamps, drops unchanged values, updates the
 * visuals and then notifies if asked. OnEnable instead clamps the stored value directly, raising
 * no event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

GALE_REGISTER_TYPE(engine::ui::Slider);

namespace engine::ui {

int Slider::Axis() const {
  return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom ? 1 : 0;
}

bool Slider::Reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Clamp(float v) const {
  // std::clamp needs its bounds in order, and the minimum may be set above the maximum.
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  v = std::clamp(v, lo, hi);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
  if (v == minValue_) return;
  minValue_ = v;
  Set(value_, true);
  // Set returns early when the value stays the same, yet its fraction has moved: 5 is 0.5 of 0–10
  // but 0.25 of 0–20.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (v == maxValue_) return;
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  if (v == wholeNumbers_) return;
  wholeNumbers_ = v;
  Set(value_, true);
}

void Slider::SetValue(float v) { Set(v, true); }

void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  const float clamped = Clamp(v);
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Raise(value_);
}

float Slider::NormalizedValue() const {
  // Avoids dividing by zero when the range is empty.
  if (minValue_ == maxValue_) return 0.0f;
  return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::OnEnable() {
  value_ = Clamp(value_);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int axis = Axis();
  const float n = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    glm::vec2 min(0.0f), max(1.0f);
    // At 0.25 the fill spans 0–0.25, or 0.75–1 when reversed; the other axis stays fully
    // stretched.
    if (Reversed()) min[axis] = 1.0f - n;
    else max[axis] = n;
    fill->SetAnchors(min, max);
  }
  if (RectTransform* handle = handleRect.Get()) {
    glm::vec2 min(0.0f), max(1.0f);
    min[axis] = max[axis] = Reversed() ? 1.0f - n : n;
    handle->SetAnchors(min, max);
  }
}

void Slider::SetFromPointer(const PointerEventData& data) {
  // Blocks the pointer only; code may still set the value.
  if (!interactable || !CanvasGroup::Effective(GetGameObject()).interactable) return;
  // The fill's (or handle's) parent is the track the value runs along.
  const RectTransform* track = nullptr;
  // The fill's parent is preferred; the handle's is tried if that yields no RectTransform, and the
  // slider's own rectangle comes last.
  for (const RectTransform* part : {fillRect.Get(), handleRect.Get()}) {
    if (part == nullptr || track != nullptr) continue;
    if (const Transform* parent = part->GetTransform().Parent())
      track = parent->GetGameObject().GetComponent<RectTransform>();
  }
  if (track == nullptr) track = GetComponent<RectTransform>();
  if (track == nullptr) return;
  const UiRect r = track->Rect();
  const int axis = Axis();
  if (r.Size()[axis] <= 0.0f) return;
  // On a track 200 wide with a centred pivot, local x -50 gives (-50 + 100) / 200 = 0.25. Drags
  // past either end are clamped by SetNormalizedValue.
  const float t = (track->ScreenToLocal(data.position)[axis] - r.Min()[axis]) / r.Size()[axis];
  SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) { SetFromPointer(data); }

void Slider::OnDrag(PointerEventData& data) { SetFromPointer(data); }

}  // namespace engine::ui
