#include "SimActions.h"

#include <algorithm>
#include <charconv>

#include "CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace app {

namespace {

constexpr std::string_view kTap = "tap:";

// The active button of that name; an interactable one wins over a greyed-out one, as a
// finger would go for the button that can be pressed.
engine::ui::Button* FindButton(const std::string& name) {
  engine::ui::Button* found = nullptr;
  for (engine::ui::Button* button : engine::FindObjectsByType<engine::ui::Button>()) {
    if (button->GetGameObject().Name() != name || !button->IsActiveAndEnabled()) continue;
    if (button->IsInteractable()) return button;
    if (found == nullptr) found = button;
  }
  return found;
}

}  // namespace

TapAction ParseAction(const std::string& text) {
  const std::string usage = "--action '" + text + "': expected tap:NAME@FRAME";
  if (text.rfind(kTap, 0) != 0) throw UsageError(usage);
  const std::size_t at = text.rfind('@');
  if (at == std::string::npos || at <= kTap.size()) throw UsageError(usage);
  TapAction action;
  action.text = text;
  action.button = text.substr(kTap.size(), at - kTap.size());
  const std::string frame = text.substr(at + 1);
  const auto [end, ec] = std::from_chars(frame.data(), frame.data() + frame.size(), action.frame);
  if (frame.empty() || ec != std::errc() || end != frame.data() + frame.size() || action.frame < 0)
    throw UsageError(usage + " (FRAME a whole number from 0)");
  return action;
}

ActionRunner::ActionRunner(std::vector<TapAction> actions) : actions_(std::move(actions)) {
  std::stable_sort(actions_.begin(), actions_.end(),
                   [](const TapAction& a, const TapAction& b) { return a.frame < b.frame; });
  outcomes_.resize(actions_.size());
}

void ActionRunner::BeforeFrame(long long frame) {
  for (; next_ < actions_.size() && actions_[next_].frame <= frame; ++next_) {
    const TapAction& action = actions_[next_];
    engine::ui::Button* button = FindButton(action.button);
    if (button == nullptr) {
      engine::Log::Warning("{}: no active button named '{}' at frame {}", action.text, action.button, frame);
      continue;
    }
    outcomes_[next_].done = true;
    outcomes_[next_].reached = engine::ui::EventSystem::Current().Click(button->GetGameObject());
    if (!outcomes_[next_].reached)
      engine::Log::Warning("{}: something covers the button '{}' at frame {}", action.text, action.button, frame);
  }
}

nlohmann::json ActionRunner::Report() const {
  nlohmann::json out = nlohmann::json::array();
  for (std::size_t i = 0; i < actions_.size(); ++i)
    out.push_back({{"action", actions_[i].text},
                   {"frame", actions_[i].frame},
                   {"done", outcomes_[i].done},
                   {"reached", outcomes_[i].reached}});
  return out;
}

}  // namespace app
