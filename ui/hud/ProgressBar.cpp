/*
 * Drives a slider, a count of remaining pieces and a row of needs, all placed over a world point.
 * SetValue only records a target when a fill tween is present; StartFill sends the tween there,
 * either at once or from UpdatePosition when the previous fill has ended. UpdatePosition also
 * fades the bar by its screen distance to the tornado, after the base class has placed it. Labels,
 * icons and the fade group are optional and skipped when absent.
 */
#include "ui/hud/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveInstances.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "game/tornado/Hurricane.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UI::ProgressBar);

namespace ToolsAndMechanics::UI {

void ProgressBar::Awake() {
  // Bars of sources that are not counted (a single fish) show no count.
  ShowLeft(false);
  // Both resets come before the early return, so a bar with an authored slider is reset too.
  // ShowLeft is called directly because SetLeft(-1) would return early: left_ already starts at
  // -1.
  SetNeeds({});
  if (IsNotNull(_slider)) return;
  _slider = GetGameObject().GetComponentInChildren<engine::ui::Slider>(true);
  if (IsNull(_slider))
    engine::Log::Warning("ProgressBar '{}' has no slider: add an engine::ui::Slider below it or set _slider",
                         GetGameObject().Name());
}

float ProgressBar::Value() const {
  const engine::ui::Slider* slider = _slider.Get();
  if (slider == nullptr) return 0.0f;
  // While easing, the slider lags behind, so callers get the value they asked for, not the one on
  // display.
  return eased_ && IsNotNull(_fillTween) ? target_ : slider->Value();
}

void ProgressBar::SetValue(float value) {
  engine::ui::Slider* slider = _slider.Get();
  if (slider == nullptr) return;
  TweenComponents::SliderValueTween* fill = _fillTween.Get();
  // A NaN would pass through the clamp and never equal the slider's value, so StartFill would not
  // see it as reached; such values go straight to the slider.
  if (fill == nullptr || !std::isfinite(value)) {
    eased_ = false;
    slider->SetValue(value);
    return;
  }
  // Zones set their bar every frame, and a busy site changes it every frame: a fill under
  // way runs to its end, and the next one (UpdatePosition) goes to the newest value.
  target_ = std::clamp(value, slider->MinValue(), slider->MaxValue());
  eased_ = true;
  if (!fill->CurrentTween().IsActive()) StartFill();
}

void ProgressBar::StartFill() {
  engine::ui::Slider* slider = _slider.Get();
  TweenComponents::SliderValueTween* fill = _fillTween.Get();
  // Being at the target already ends the matter here; without this check UpdatePosition would
  // start a new fill each time the last one ended.
  if (slider == nullptr || fill == nullptr || slider->Value() == target_) return;
  fill->StartValue = slider->Value();
  fill->FinishValue = target_;
  fill->Execute(true);
  if (!fill->CurrentTween().IsActive()) slider->SetValue(target_);  // it could not run: no easing
}

void ProgressBar::SetLeft(int count) {
  if (count == left_) return;
  left_ = count;
  ShowLeft(count >= 0);
  engine::ui::Text* label = _leftText.Get();
  if (label == nullptr || count < 0) return;
  try {
    label->SetText(fmt::format(fmt::runtime(leftFormat), count));
  } catch (const fmt::format_error&) {
    engine::Log::Warning("ProgressBar '{}': leftFormat '{}' does not take the count; fix its {{0}}",
                         GetGameObject().Name(), leftFormat);
    // Replaced by a format that takes the count, so the warning is not repeated on every later
    // change.
    leftFormat = "{0}";
    label->SetText(std::to_string(count));
  }
}

void ProgressBar::SetNeeds(const std::vector<Need>& needs) {
  // A slot needs an entry in all three lists: 3 slots, 4 icons and 2 counts give 2 usable slots,
  // and a third need is not shown.
  const std::size_t slots = std::min({_needSlots.size(), _needIcons.size(), _needCounts.size()});
  needsShown_ = static_cast<int>(std::min(needs.size(), slots));
  if (engine::GameObject* row = _needsShown.Get(); row != nullptr && row->ActiveSelf() != (needsShown_ > 0))
    row->SetActive(needsShown_ > 0);
  for (std::size_t i = 0; i < slots; ++i) {
    const bool used = i < needs.size();
    if (engine::GameObject* slot = _needSlots[i].Get(); slot != nullptr && slot->ActiveSelf() != used)
      slot->SetActive(used);
    if (!used) continue;
    if (engine::ui::Image* icon = _needIcons[i].Get()) icon->color = needs[i].color;
    if (engine::ui::Text* count = _needCounts[i].Get()) count->SetText(std::to_string(needs[i].count));
  }
}

void ProgressBar::ShowLeft(bool shown) {
  engine::GameObject* group = _leftShown.Get();
  if (group == nullptr && IsNotNull(_leftText)) group = &_leftText->GetGameObject();
  if (group != nullptr && group->ActiveSelf() != shown) group->SetActive(shown);
}

void ProgressBar::UpdatePosition() {
  ScreenToWorldLinkable::UpdatePosition();
  if (eased_ && IsNotNull(_fillTween) && !_fillTween->CurrentTween().IsActive()) StartFill();
  FadeNearTheTornado();
}

engine::Transform* ProgressBar::FadeTarget() {
  // A target that was set or found earlier is kept; the search runs again only when the reference
  // is null.
  if (IsNull(fadeTarget_))
    if (Hurricane* tornado = engine::FirstLive<Hurricane>()) fadeTarget_ = &tornado->GetTransform();
  return fadeTarget_.Get();
}

void ProgressBar::FadeNearTheTornado() {
  engine::ui::CanvasGroup* group = _fade.Get();
  if (group == nullptr) return;
  const engine::Transform* tornado = FadeTarget();
  const engine::Camera* cam = Cam();
  if (tornado == nullptr || cam == nullptr) return;
  const glm::vec3 foot = cam->WorldToScreenPoint(tornado->Position());
  // With a radius of 0.16 on a screen 1080 high, the reach is 172.8 pixels.
  const float reach = fadeRadius * static_cast<float>(engine::Screen::Height());
  const float apart = glm::distance(glm::vec2(foot), glm::vec2(GetTransform().Position()));
  // Full at twice the reach, faded inside it, with a smooth ramp between.
  const float share = reach > 0.0f ? std::clamp((apart - reach) / reach, 0.0f, 1.0f) : 1.0f;
  // At 1.5 times the reach the share is 0.5, so a fadedAlpha of 0.25 gives 0.25 + 0.75 * 0.5 =
  // 0.625.
  const float alpha = std::clamp(fadedAlpha, 0.0f, 1.0f) + (1.0f - std::clamp(fadedAlpha, 0.0f, 1.0f)) * share;
  if (group->Alpha() != alpha) group->SetAlpha(alpha);
}

}  // namespace ToolsAndMechanics::UI
