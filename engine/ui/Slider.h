// A value between a minimum and a maximum shown as a fill and an optional handle, which
// the player can also set by pressing or dragging along it. Code sets it through SetValue
// (listeners of onValueChanged hear each change) or SetValueWithoutNotify. Authored on HUD
// bars; the fill and handle are RectTransforms below it whose anchors it moves.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider final : public Component, public IPointerDownHandler, public IDragHandler {
 public:
  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // anchored at the value
  SliderDirection direction = SliderDirection::LeftToRight;
  bool interactable = true;       // whether the pointer may set it
  Event<float> onValueChanged;

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool v);

  float Value() const { return value_; }
  // Clamped to [min, max] (rounded with whole numbers); onValueChanged when it changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0–1 between min and max.
  float NormalizedValue() const;
  void SetNormalizedValue(float n);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

  void OnEnable() override;

  static void Describe(TypeInfo<Slider>& t) {
    t.Base<Component>();
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("direction", &Slider::direction);
    t.Field("interactable", &Slider::interactable);
    t.Field("minValue", &Slider::minValue_);
    t.Field("maxValue", &Slider::maxValue_);
    t.Field("wholeNumbers", &Slider::wholeNumbers_);
    t.Field("value", &Slider::value_);
  }

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(const PointerEventData& data);
  void UpdateVisuals();
  int Axis() const;
  bool Reversed() const;

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
  float value_ = 0.0f;
};

}  // namespace engine::ui
