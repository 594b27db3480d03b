// Buys one level of one tornado upgrade for gold: shows the upgrade's level and the
// price of the next one (in the unaffordable colour while the gold is short, "MAX" at the
// last level) and is tappable only when affordable. Authored in the game window's upgrade
// panel; the container injects the upgrade system and the resources manager.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Delegate.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/economy/PlayerResourcesManager.h"
#include "game/economy/UpgradeKeys.h"
#include "game/economy/UpgradeSystem.h"
#include "ui/windows/AbstractButton.h"

class UpgradeBtn : public ToolsAndMechanics::UserInterfaceManager::AbstractButton {
 public:
  engine::Ref<Tarvell::Upgrade::UpgradeSystem> _upgradeSystem;  // injected
  engine::Ref<PlayerResourcesManager> resourcesManager;          // injected
  Tarvell::Upgrade::UpgradeKeys _upgradeKey = Tarvell::Upgrade::UpgradeKeys::Invalid;
  engine::Ref<engine::ui::Text> _levelText;  // the upgrade's level, from 1
  engine::Ref<engine::ui::Text> _priceText;  // the next level's price, or "MAX"
  engine::Color _colorUnaffordable{0.9f, 0.25f, 0.2f, 1.0f};  // price colour while the gold is short

  Tarvell::Upgrade::UpgradeKeys UpgradeKey() const { return _upgradeKey; }
  // Not at the last level, and the gold covers the price.
  bool IsAffordable() const;
  void UpdateView();
  void UpdateView(int money);
  void OnButtonClick() override;

  enum class Purchase { Bought, AtLastLevel, TooLittleGold };
  // What a tap buys: re-checks the price against the gold, charges it and raises the level.
  // Shared with whoever buys as the player would (the scripted sim actions).
  static Purchase Buy(Tarvell::Upgrade::UpgradeSystem& upgrades, PlayerResourcesManager& resources,
                      Tarvell::Upgrade::UpgradeKeys key);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(engine::TypeInfo<UpgradeBtn>& t) {
    t.Base<AbstractButton>();
    t.Inject("_upgradeSystem", &UpgradeBtn::_upgradeSystem);
    t.Inject("resourcesManager", &UpgradeBtn::resourcesManager);
    t.Field("_upgradeKey", &UpgradeBtn::_upgradeKey);
    t.Field("_levelText", &UpgradeBtn::_levelText);
    t.Field("_priceText", &UpgradeBtn::_priceText);
    t.Field("_colorUnaffordable", &UpgradeBtn::_colorUnaffordable);
  }

 private:
  bool Ready() const { return IsNotNull(_upgradeSystem) && IsNotNull(resourcesManager); }
  void OnGoldChanged(int money) { UpdateView(money); }

  engine::Color _colorBasic;  // the price label's own colour, taken at creation
  engine::Delegate<int> goldListener_;
  engine::Ref<PlayerResourcesManager> subscribed_;
 private:
  // Lets what looks for these every frame (the autopilot) walk them instead of the scenes.
  engine::InstanceList<UpgradeBtn>::Member listed_{this};
};
