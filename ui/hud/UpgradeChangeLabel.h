// Says what a bought upgrade changed, with the tornado's real numbers: a label that rises
// over the tornado and fades ("Force 2" over "pull 2 -> 3 /s", "Capacity 15" over "room
// 10 -> 15, reach 1.2 -> 1.4 m", "Income x1.25" over "gold x1 -> x1.25"). Authored in the
// game window; the container injects the upgrade system, whose change event shows it.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/economy/UpgradeKeys.h"
#include "game/economy/UpgradeSystem.h"

class Hurricane;

namespace ToolsAndMechanics::UI {

class UpgradeChangeLabel : public engine::Component {
 public:
  engine::Ref<Tarvell::Upgrade::UpgradeSystem> _upgradeSystem;  // injected
  engine::Ref<engine::ui::Text> _label;        // what shows the change
  // What shows, moves and fades as one: the label on its backing. Without it the label
  // itself does, fading its own colour.
  engine::Ref<engine::ui::CanvasGroup> _card;
  float _showSeconds = 2.4f;                   // s the label stays, > 0
  float _rise = 80.0f;                         // canvas px it floats up over that time
  glm::vec3 _offset{0.0f, 5.0f, 0.0f};         // m above the tornado's foot

  // What the upgrade of `key` changed, from the tornado's numbers at the level before the
  // current one to the current one; empty without a tornado.
  static std::string ChangeText(Tarvell::Upgrade::UpgradeKeys key, const Hurricane& tornado);

  bool IsShowing() const { return left_ > 0.0f; }
  void OnStatsChanged(Tarvell::Upgrade::UpgradeKeys key);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  static void Describe(engine::TypeInfo<UpgradeChangeLabel>& t) {
    t.Base<engine::Component>();
    t.Inject("_upgradeSystem", &UpgradeChangeLabel::_upgradeSystem);
    t.Field("_label", &UpgradeChangeLabel::_label);
    t.Field("_card", &UpgradeChangeLabel::_card);
    t.Field("_showSeconds", &UpgradeChangeLabel::_showSeconds, engine::NotNegative());
    t.Field("_rise", &UpgradeChangeLabel::_rise);
    t.Field("_offset", &UpgradeChangeLabel::_offset);
  }

 private:
  void Hide();
  void Place();
  // The object that shows and moves: the card, or the label without one.
  engine::GameObject* Shown() const;
  void Fade(float share);

  engine::Ref<Tarvell::Upgrade::UpgradeSystem> subscribedTo_;
  engine::Ref<Hurricane> tornado_;
  float left_ = 0.0f;
  float alpha_ = 1.0f;  // the label's authored opacity, faded from
};

}  // namespace ToolsAndMechanics::UI
