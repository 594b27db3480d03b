/*
 * Shows a short text over the tornado after an upgrade, giving the old and new values. A stats
 * change builds the text, starts the countdown left_ and places the label; LateUpdate then counts
 * down, moving and fading it until Hide. The listener is held only while the component is enabled,
 * and disabling also ends a text on show. With a card authored, the card is moved, faded and
 * switched as a whole, otherwise the label alone.
 */
#include "ui/hud/UpgradeChangeLabel.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "engine/core/LiveInstances.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/tornado/Hurricane.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UI::UpgradeChangeLabel);

namespace ToolsAndMechanics::UI {

namespace {

using Tarvell::Upgrade::UpgradeKeys;

constexpr float kFadeShare = 0.3f;  // the last part of the showing time that fades out

// The list's entry at a level, held to the list as the statistics are.
template <class V>
V At(const std::vector<V>& list, int level) {
  if (list.empty()) return V{};
  // In a list of 4, level 7 reads entry 3 and level -1 reads entry 0.
  return list[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

std::string UpgradeChangeLabel::ChangeText(UpgradeKeys key, const Hurricane& tornado) {
  const HurricaneStats* stats = tornado.Stats().Get();
  if (stats == nullptr) return {};
  const HurricaneStatsConfig& config = stats->Config();
  // The level after the change: at level 2 the texts compare entries 1 and 2, and the Force
  // heading shows 3. At level 0 both sides read entry 0.
  const int level = stats->GetUpgradeLevel(key);
  switch (key) {
    case UpgradeKeys::Force:
      return fmt::format("Force {}\npull {:g} -> {:g} /s", level + 1, At(config.BlocksPerSecond, level - 1),
                         At(config.BlocksPerSecond, level));
    case UpgradeKeys::Capacity:
      return fmt::format("Capacity {}\nroom {} -> {}, reach {:.1f} -> {:.1f} m", At(config.Capacity, level),
                         At(config.Capacity, level - 1), At(config.Capacity, level),
                         tornado.RingRadiusFor(At(config.CatchRadius, level - 1)),
                         tornado.RingRadiusFor(At(config.CatchRadius, level)));
    case UpgradeKeys::Income:
      return fmt::format("Income x{:g}\ngold x{:g} -> x{:g}", At(config.IncomeMultiplier, level),
                         At(config.IncomeMultiplier, level - 1), At(config.IncomeMultiplier, level));
    case UpgradeKeys::Invalid: break;
  }
  // An empty text tells OnStatsChanged to show nothing.
  return {};
}

void UpgradeChangeLabel::Awake() {
  // The authored opacity is read before any Fade overwrites it; Fade scales from this value.
  if (const engine::ui::Text* label = _label.Get()) alpha_ = label->color.a;
  Hide();
}

void UpgradeChangeLabel::OnEnable() {
  if (IsNull(_upgradeSystem)) {
    engine::Log::Warning("UpgradeChangeLabel on '{}' finds no UpgradeSystem: add it to the scene's installer",
                         GetGameObject().Name());
    return;
  }
  _upgradeSystem->onStatsChanged.AddListener(this, &UpgradeChangeLabel::OnStatsChanged);
  // Kept so that OnDisable removes the listener from the system it was added to.
  subscribedTo_ = _upgradeSystem;
}

void UpgradeChangeLabel::OnDisable() {
  if (Tarvell::Upgrade::UpgradeSystem* upgrades = subscribedTo_.Get())
    upgrades->onStatsChanged.RemoveListener(this, &UpgradeChangeLabel::OnStatsChanged);
  subscribedTo_.Reset();
  Hide();
}

void UpgradeChangeLabel::OnStatsChanged(UpgradeKeys key) {
  engine::ui::Text* label = _label.Get();
  if (label == nullptr) return;
  if (IsNull(tornado_)) tornado_ = engine::FirstLive<Hurricane>();
  const Hurricane* tornado = tornado_.Get();
  if (tornado == nullptr) return;
  std::string text = ChangeText(key, *tornado);
  if (text.empty()) return;
  label->SetText(std::move(text));
  Fade(1.0f);
  if (engine::GameObject* shown = Shown()) shown->SetActive(true);
  // The same floor as in Place, so a zero or negative time still gives a positive countdown and no
  // division by zero there. A new change during a showing restarts the full time.
  left_ = std::max(_showSeconds, 0.01f);
  Place();
}

void UpgradeChangeLabel::LateUpdate() {
  if (!IsShowing()) return;
  // Unscaled: a purchase made while the game stands still is still read.
  left_ -= engine::Time::UnscaledDeltaTime();
  // Tested again after the subtraction, so the text is hidden in the frame its time runs out.
  if (!IsShowing()) {
    Hide();
    return;
  }
  Place();
}

void UpgradeChangeLabel::Place() {
  const float seconds = std::max(_showSeconds, 0.01f);
  // Full until the last 30 percent: with 3 seconds to show, fading starts at 0.9 left, and 0.45
  // left gives a share of 0.5.
  Fade(std::clamp(left_ / (kFadeShare * seconds), 0.0f, 1.0f));
  engine::GameObject* shown = Shown();
  const Hurricane* tornado = tornado_.Get();
  const engine::Camera* camera = engine::Camera::Main();
  if (shown == nullptr || tornado == nullptr || camera == nullptr) return;
  // Runs from 0 to 1 over the showing time; halfway through, the text stands half of _rise above
  // the projected point. The projection is redone each time, so the text follows the tornado.
  const float risen = std::clamp(1.0f - left_ / seconds, 0.0f, 1.0f);
  glm::vec3 screen = camera->WorldToScreenPoint(tornado->GetTransform().Position() + _offset);
  screen.y += _rise * risen;
  shown->GetTransform().SetPosition(screen);
}

engine::GameObject* UpgradeChangeLabel::Shown() const {
  if (engine::ui::CanvasGroup* card = _card.Get()) return &card->GetGameObject();
  if (engine::ui::Text* label = _label.Get()) return &label->GetGameObject();
  return nullptr;
}

void UpgradeChangeLabel::Fade(float share) {
  if (engine::ui::CanvasGroup* card = _card.Get()) {
    card->SetAlpha(share);
    return;
  }
  // An authored opacity of 0.8 at a share of 0.5 gives 0.4.
  if (engine::ui::Text* label = _label.Get()) label->color.a = alpha_ * share;
}

void UpgradeChangeLabel::Hide() {
  // Clearing the countdown also makes LateUpdate idle until the next change.
  left_ = 0.0f;
  if (engine::GameObject* shown = Shown()) shown->SetActive(false);
}

}  // namespace ToolsAndMechanics::UI
