/*
 * Runs the win window's gold count and confetti for as long as the component is enabled. OnEnable
 * reads the level's gold once, then a tween drives counted_ from zero to it, and each step goes
 * through Show, which rounds nothing itself and only writes the label. OnDisable ends both the
 * tween and the confetti.
 */
#include "ui/windows/WinReward.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/pickables/Gold.h"
#include "game/effects/GameEffects.h"
#include "ui/windows/Window.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UserInterfaceManager::WinReward);

namespace ToolsAndMechanics::UserInterfaceManager {

void WinReward::OnEnable() {
  // Windows wake once when they are made, hidden; only a window brought to the front is shown.
  if (const Window* window = GetGameObject().GetComponent<Window>(); window != nullptr && !window->IsFocus) return;
  GameEffects::StartConfetti();
  // Without a resource manager, or with a negative amount, the count ends at 0.
  earned_ = IsNull(resourcesManager) ? 0 : std::max(resourcesManager->GetValueFleeting(Gold::kLevelGoldKey), 0);
  counted_ = 0.0f;
  Show(0);
  // Ends a count left from an earlier enabling, so two tweens never write counted_ together.
  count_.Kill();
  // The tween's callbacks hold a Ref instead of this, so a step after the component is destroyed
  // does nothing.
  const engine::Ref<WinReward> self(this);
  // Real time: the count runs whatever the game's clock does behind the window.
  count_ = engine::Tweens::To<float>(
               [self] { return self.Get() != nullptr ? self->counted_ : 0.0f; },
               [self](const float& v) {
                 if (WinReward* reward = self.Get()) {
                   reward->counted_ = v;
                   // Rounds to the nearest whole coin: at 99.6 the label reads "+100" with the
                   // default format.
                   reward->Show(static_cast<int>(std::lround(v)));
                 }
               },
               static_cast<float>(earned_), countTime)
               .SetDelay(countDelay)
               .SetEase(engine::Ease::OutCubic)
               .SetUnscaledTime(true)
               .SetTarget(*this);
}

void WinReward::OnDisable() {
  count_.Kill();
  GameEffects::StopConfetti();
}

void WinReward::Show(int gold) {
  shown_ = gold;
  engine::ui::Text* label = goldText.Get();
  if (label == nullptr) return;
  try {
    label->SetText(fmt::format(fmt::runtime(format), gold));
  } catch (const fmt::format_error& e) {
    engine::Log::Warning("WinReward on '{}': the format '{}' does not take the gold ({}); fix its {{0}}",
                         GetGameObject().Name(), format, e.what());
    // Replaces the bad format so that the following steps of the count do not repeat the warning.
    format = "{0}";
    label->SetText(std::to_string(gold));
  }
}

}  // namespace ToolsAndMechanics::UserInterfaceManager
