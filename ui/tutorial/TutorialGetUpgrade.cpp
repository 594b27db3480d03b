/*
 * Guides the player from earning gold to tapping the Force upgrade button. StepWaitForMoney reads
 * the price into cost and enters the chain where the player's gold allows: at the altar, at the
 * gold pile, or waiting for the pile to grow. Later steps follow through one-time delegates that
 * call ClearAction first. At the altar, Update also polls for the button, and StepBuyUpgrade then
 * highlights it and waits for the click. Deactivate takes the hand and the shadow down again.
 */
#include "ui/tutorial/TutorialGetUpgrade.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/tornado/MovingComponent.h"
#include "game/zones/UpgradeZone.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Tutorial::TutorialGetUpgrade);

namespace ToolsAndMechanics::Tutorial {
namespace {

using Tarvell::Upgrade::UpgradeKeys;
constexpr int kNoPrice = -1;  // the upgrade system's price at the last level

// A tap: point, press, lift.
const std::vector<std::pair<HandPointer::State, float>> kTapPoses = {
    {HandPointer::State::Pointing, 0.5f}, {HandPointer::State::Pressing, 0.3f}, {HandPointer::State::Up, 0.2f}};

}  // namespace

// Serves both as the test for whether the upgrade panel is up and as the way to find the button to
// highlight. Null means no Force button is active and enabled.
UpgradeBtn* TutorialGetUpgrade::ShowingForceButton() {
  for (UpgradeBtn* b : engine::Engine::Get().FindObjectsByType<UpgradeBtn>())
    if (b->UpgradeKey() == UpgradeKeys::Force && b->IsActiveAndEnabled()) return b;
  return nullptr;
}

void TutorialGetUpgrade::StepWaitForMoney() {
  if (IsNull(_upgradeSystem) || IsNull(_resourcesManager)) return CompleteWithout("upgrade system");
  const HurricaneStats* stats = _hurricane->Stats().Get();
  // The tornado's own stats take precedence; the upgrade system is asked only when there are none.
  const int forceLevel =
      stats != nullptr ? stats->GetUpgradeLevel(UpgradeKeys::Force) : _upgradeSystem->GetUpgradeLvl(UpgradeKeys::Force);
  if (forceLevel >= 1) return Complete();
  cost = _upgradeSystem->GetUpgradePrice(UpgradeKeys::Force);
  if (cost == kNoPrice) return Complete();
  if (Gold() >= cost) return StepAltar();
  _goldPile = engine::Engine::Get().FindFirstObjectByType<GoldPile>();
  if (IsNull(_goldPile)) return CompleteWithout("gold pile");
  // The pile has to hold only what is missing. With a cost of 100 and 30 on hand, a pile of 70
  // starts the next step, while 60 keeps waiting.
  if (_goldPile->TotalGold() >= cost - Gold()) return StepGoldPile();

  SetCaption("");
  Watch(_goldPile.Get(), "gold pile");
  const engine::Ref<GoldPile> pile = _goldPile;
  const auto added = engine::Delegate<>::Owned(this, [this] {
    // Gold on hand is read again for each addition, because it can change during the wait and
    // shift the amount the pile must hold.
    if (_goldPile->TotalGold() < cost - Gold()) return;
    ClearAction();
    StepGoldPile();
  });
  pile->onGoldAdded.Add(added);
  SetClearAction([pile, added] {
    if (GoldPile* p = pile.Get()) p->onGoldAdded.Remove(added);
  });
}

void TutorialGetUpgrade::StepGoldPile() {
  // The player may have reached the price by other means since the wait began, in which case the
  // pile is skipped.
  if (Gold() >= cost) return StepAltar();
  SetCaption(_strGrabGold);
  PointAt(_goldPile.Get());
  Watch(_goldPile.Get(), "gold pile");
  const engine::Ref<PlayerResourcesManager> resources = _resourcesManager;
  const auto paid = engine::Delegate<int>::Owned(this, [this](int gold) {
    // Amounts below the price leave the delegate in place, so the pile can be collected in several
    // goes.
    if (gold < cost) return;
    ClearAction();
    StepAltar();
  });
  // Reading, extending and writing back keeps the callbacks already set; the undo takes out only
  // this delegate.
  resources->SetDefaultCallback(resources->DefaultCallback() + paid);
  SetClearAction([resources, paid] {
    if (PlayerResourcesManager* r = resources.Get()) r->SetDefaultCallback(r->DefaultCallback() - paid);
  });
}

void TutorialGetUpgrade::StepAltar() {
  SetCaption(_strUpgradeTornado);
  UpgradeZone* altar = engine::Engine::Get().FindFirstObjectByType<UpgradeZone>();
  if (altar == nullptr) return CompleteWithout("upgrade zone");
  PointAt(altar);
  // Already standing in the zone: its panel is up and no entry will come.
  if (ShowingForceButton() != nullptr) return StepBuyUpgrade();
  Watch(altar, "upgrade zone");
  // The panel can also come up without an entry: the game window opening while the tornado
  // already stands in the zone. Update watches for that.
  waitingAtAltar_ = true;
  const engine::Ref<UpgradeZone> zone = altar;
  const auto entered = engine::Delegate<>::Owned(this, [this] {
    ClearAction();
    StepBuyUpgrade();
  });
  altar->onTriggered.Add(entered);
  // Resetting the flag is part of the undo, so entering the zone also ends the polling in Update,
  // and a button found by Update also removes the entry delegate. StepBuyUpgrade is thus started
  // by one of them only.
  SetClearAction([this, zone, entered] {
    waitingAtAltar_ = false;
    if (UpgradeZone* z = zone.Get()) z->onTriggered.Remove(entered);
  });
}

void TutorialGetUpgrade::Update() {
  StepTutorial::Update();
  if (!waitingAtAltar_ || ShowingForceButton() == nullptr) return;
  ClearAction();
  StepBuyUpgrade();
}

void TutorialGetUpgrade::StepBuyUpgrade() {
  SetCaption("");
  if (auto* moving = _hurricane->GetGameObject().GetComponent<MovingComponent>()) moving->Interrupt();
  // Looked up afresh, because the entry delegate arrives here without having checked that a button
  // is showing.
  UpgradeBtn* button = ShowingForceButton();
  if (button == nullptr) return CompleteWithout("Force upgrade button");
  button_ = button;
  Watch(button, "Force upgrade button");
  auto* image = button->GetGameObject().GetComponent<engine::ui::Image>();
  if (ShadowingComplex* shadow = _shadowing.Get()) {
    shadow->SetShadowing(true);
    shadow->AddCutout(image);
  }
  if (HandPointer* hand = _hand.Get()) {
    hand->GetGameObject().SetActive(true);
    if (image != nullptr) hand->PointOnCenter(image->GetRectTransform());
    hand->StateSwitchSequence(kTapPoses);
  }
  engine::ui::Button* ui = button->Button();
  if (ui == nullptr) return CompleteWithout("button under the Force upgrade");
  const engine::Ref<engine::ui::Button> tapped = ui;
  const auto bought = engine::Delegate<>::Owned(this, [this] {
    ClearAction();
    // Complete runs Deactivate, which is what removes the hand and the shadow after the tap.
    Complete();
  });
  ui->onClick.runtime.Add(bought);
  SetClearAction([tapped, bought] {
    if (engine::ui::Button* b = tapped.Get()) b->onClick.runtime.Remove(bought);
  });
}

// Can run from whichever step the tutorial stops in, so hand and shadow are switched off without
// asking whether the last step was reached. The base call then runs the pending undo.
void TutorialGetUpgrade::Deactivate() {
  if (HandPointer* hand = _hand.Get()) hand->GetGameObject().SetActive(false);
  if (ShadowingComplex* shadow = _shadowing.Get()) shadow->SetShadowing(false);
  button_ = nullptr;
  StepTutorial::Deactivate();
}

}  // namespace ToolsAndMechanics::Tutorial
