/*
 * Sells upgrade levels for gold and keeps the button's view current. While enabled, the button
 * listens to the gold value, and each change leads through OnGoldChanged to UpdateView, which
 * redraws the level, price and interactable flag. A tap goes through Buy, which charges the gold,
 * raises the level and records the spending. Methods that need both injected services check Ready
 * first.
 */
#include "ui/widgets/UpgradeBtn.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/economy/GoldLedger.h"
#include "save/GameSaver.h"
#include "util/SaturatingAdd.h"

GALE_REGISTER_TYPE(UpgradeBtn);

namespace {
constexpr int kNoPrice = -1;  // the price the upgrade system reports at the last level
}

void UpgradeBtn::Awake() {
  AbstractButton::Awake();
  // UpdateView overwrites the label's colour, so the authored one is saved before the first
  // redraw.
  if (const engine::ui::Text* price = _priceText.Get()) _colorBasic = price->color;
}

void UpgradeBtn::OnEnable() {
  AbstractButton::OnEnable();
  if (!Ready()) {
    engine::Log::Error("UpgradeBtn on '{}' finds no {}: add it to the scene's installer", GetGameObject().Name(),
                       IsNull(_upgradeSystem) ? "UpgradeSystem" : "PlayerResourcesManager");
    return;
  }
  UpdateView();
  goldListener_ = engine::Delegate<int>::Bind(this, &UpgradeBtn::OnGoldChanged);
  // The default callback is a single combined delegate: this listener is added to those already
  // there, since setting it alone would drop the other listeners.
  resourcesManager->SetDefaultCallback(resourcesManager->DefaultCallback() + goldListener_);
  subscribed_ = resourcesManager;
}

void UpgradeBtn::OnDisable() {
  AbstractButton::OnDisable();
  if (PlayerResourcesManager* manager = subscribed_.Get())
    manager->SetDefaultCallback(manager->DefaultCallback() - goldListener_);
  subscribed_ = nullptr;
}

bool UpgradeBtn::IsAffordable() const {
  if (!Ready()) return false;
  const int price = _upgradeSystem->GetUpgradePrice(_upgradeKey);
  // The -1 must be ruled out first, since 0 gold would already satisfy 0 >= -1 and the last level
  // would look affordable.
  return price != kNoPrice && resourcesManager->DefaultValue() >= price;
}

void UpgradeBtn::UpdateView() {
  if (!Ready()) return;
  UpdateView(resourcesManager->DefaultValue());
}

void UpgradeBtn::UpdateView(int money) {
  if (!Ready()) return;
  const int price = _upgradeSystem->GetUpgradePrice(_upgradeKey);
  const bool atMax = price == kNoPrice;
  if (engine::ui::Text* level = _levelText.Get())
    level->SetText(std::to_string(SaturatingAdd(_upgradeSystem->GetUpgradeLvl(_upgradeKey), 1)));
  if (engine::ui::Text* label = _priceText.Get()) {
    label->SetText(atMax ? "MAX" : std::to_string(price));
    // With a price of 50, 49 gold gives the unaffordable colour and 50 the basic one. At the last
    // level the basic colour is used whatever the gold.
    label->color = !atMax && money < price ? _colorUnaffordable : _colorBasic;
  }
  SetInteractable(IsAffordable());
}

void UpgradeBtn::OnButtonClick() {
  if (!Ready()) return;
  // The redraw triggered by the charge inside Buy came before the level was raised, so a second
  // one is needed to show the new level and its next price.
  if (Buy(*_upgradeSystem, *resourcesManager, _upgradeKey) == Purchase::Bought) UpdateView();
}

UpgradeBtn::Purchase UpgradeBtn::Buy(Tarvell::Upgrade::UpgradeSystem& upgrades, PlayerResourcesManager& resources,
                                     Tarvell::Upgrade::UpgradeKeys key) {
  // Read once, before the upgrade: the charge and the ledger entry must both use this amount, not
  // the price of the level after it.
  const int price = upgrades.GetUpgradePrice(key);
  if (price == kNoPrice) return Purchase::AtLastLevel;
  if (resources.DefaultValue() < price) return Purchase::TooLittleGold;
  // One write for both: a run cut between a charge and its level would lose the purchase.
  const GameSaver::WriteBatch oneWrite;
  // The gold listeners run here: every enabled upgrade button redraws with the new gold.
  resources.SetDefaultValue(resources.DefaultValue() - price);
  upgrades.TryUpgrade(key);
  engine::Engine::Get().Service<GoldLedger>().Spend(price);
  return Purchase::Bought;
}
