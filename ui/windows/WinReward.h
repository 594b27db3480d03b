// The win window's reward: counts the gold earned in the level up from zero on its label
// and lets confetti fall behind the window while it shows. Authored on the win window;
// runs whenever the window is switched on.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/PlayerResourcesManager.h"

namespace engine::ui {
class Text;
}

namespace ToolsAndMechanics::UserInterfaceManager {

class WinReward : public engine::Component {
 public:
  engine::Ref<PlayerResourcesManager> resourcesManager;  // injected; the level's gold is fleeting
  engine::Ref<engine::ui::Text> goldText;  // the label counted on
  std::string format = "+{0}";              // {0} is the gold counted so far
  float countDelay = 0.35f;                 // s, while the window pops open
  float countTime = 1.2f;                   // s, from zero to the level's gold

  // The level's gold, and what the label shows now.
  int Earned() const { return earned_; }
  int Shown() const { return shown_; }

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(engine::TypeInfo<WinReward>& t) {
    t.Base<engine::Component>();
    t.Inject("resourcesManager", &WinReward::resourcesManager);
    t.Field("goldText", &WinReward::goldText);
    t.Field("format", &WinReward::format);
    t.Field("countDelay", &WinReward::countDelay, engine::NotNegative());
    t.Field("countTime", &WinReward::countTime, engine::NotNegative());
  }

 private:
  void Show(int gold);

  int earned_ = 0;
  int shown_ = 0;
  float counted_ = 0.0f;
  engine::Tween count_;
};

}  // namespace ToolsAndMechanics::UserInterfaceManager
