// A world-linked progress bar: a slider shown over a zone while the tornado drains it,
// with how many pieces are still to go. It fades while the tornado is close to it on
// screen, so it never hides the last pieces the player is after. Created by
// GamescreenUIController::AssignBar from the HUD's template or a zone's own design; trash
// zones, building sites and self zones set its Value each frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Image.h"

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tween/SliderValueTween.h"
#include "ui/hud/ScreenToWorldLinkable.h"

namespace ToolsAndMechanics::UI {

class ProgressBar : public ScreenToWorldLinkable {
 public:
  // The slider shown; when not authored, the first slider among the children.
  engine::Ref<engine::ui::Slider> _slider;
  engine::Ref<engine::ui::Text> _leftText;     // "3 left"; may be missing
  engine::Ref<engine::GameObject> _leftShown;  // shown only with a count (the label and its pill)
  std::string leftFormat = "{0} left";          // {0} is the count still to go
  engine::Ref<engine::ui::CanvasGroup> _fade;   // faded near the tornado; may be missing
  // Eases the slider to each new value, so a piece taken fills the bar rather than jumping
  // it; may be missing, and then the slider is set at once.
  engine::Ref<TweenComponents::SliderValueTween> _fillTween;
  float fadeRadius = 0.16f;                     // share of the screen height around the tornado's foot
  float fadedAlpha = 0.25f;                     // 0–1, while the tornado is that close

  // The value last set, within the slider's range (0–1 as authored), which an easing
  // slider is still on its way to; 0 without a slider.
  float Value() const;
  void SetValue(float value);
  // How many pieces are still to go; a negative count hides the label.
  void SetLeft(int count);
  int Left() const { return left_; }

  // What a building site still waits for: one icon in the block's colour and a count per
  // block type, in the slots authored (what does not fit is left out); none hides the row.
  struct Need {
    engine::Color color;
    int count = 0;
  };
  std::vector<engine::Ref<engine::GameObject>> _needSlots;  // one per type shown, hidden when unused
  std::vector<engine::Ref<engine::ui::Image>> _needIcons;
  std::vector<engine::Ref<engine::ui::Text>> _needCounts;
  engine::Ref<engine::GameObject> _needsShown;  // the row, shown only with needs
  void SetNeeds(const std::vector<Need>& needs);
  int NeedsShown() const { return needsShown_; }

  // The tornado whose nearness fades the bar; the scene's first one when unset.
  void SetFadeTarget(engine::Transform* target) { fadeTarget_ = target; }
  void UpdatePosition() override;
  void Awake() override;

  static void Describe(engine::TypeInfo<ProgressBar>& t) {
    t.Base<ScreenToWorldLinkable>();
    t.Field("_slider", &ProgressBar::_slider);
    t.Field("_leftText", &ProgressBar::_leftText);
    t.Field("_leftShown", &ProgressBar::_leftShown);
    t.Field("leftFormat", &ProgressBar::leftFormat);
    t.Field("_fade", &ProgressBar::_fade);
    t.Field("_fillTween", &ProgressBar::_fillTween);
    t.Field("_needSlots", &ProgressBar::_needSlots);
    t.Field("_needIcons", &ProgressBar::_needIcons);
    t.Field("_needCounts", &ProgressBar::_needCounts);
    t.Field("_needsShown", &ProgressBar::_needsShown);
    t.Field("fadeRadius", &ProgressBar::fadeRadius, engine::NotNegative());
    t.Field("fadedAlpha", &ProgressBar::fadedAlpha, engine::NotNegative());
  }

 private:
  void StartFill();
  void FadeNearTheTornado();
  void ShowLeft(bool shown);
  engine::Transform* FadeTarget();

  int left_ = -1;
  int needsShown_ = 0;
  float target_ = 0.0f;
  bool eased_ = false;  // target_ holds a value the fill tween was sent to
  engine::Ref<engine::Transform> fadeTarget_;
};

}  // namespace ToolsAndMechanics::UI
