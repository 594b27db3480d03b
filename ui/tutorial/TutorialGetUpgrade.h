// Teaches spending gold: waits (empty caption) until the gold on hand and on the gold pile
// covers the first Force level, "Grab Gold" at the pile until the gold covers it, "Upgrade
// Tornado" at the upgrade altar, and there darkens the screen around the Force button with
// the hand on it until the player taps it. Authored in level scenes, last in the chain.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/PlayerResourcesManager.h"
#include "game/economy/UpgradeSystem.h"
#include "game/zones/GoldPile.h"
#include "ui/tutorial/HandPointer.h"
#include "ui/tutorial/ShadowingComplex.h"
#include "ui/tutorial/StepTutorial.h"
#include "ui/widgets/UpgradeBtn.h"

namespace ToolsAndMechanics::Tutorial {

class TutorialGetUpgrade : public StepTutorial {
 public:
  TutorialGetUpgrade() { id = "TutorialGetUpgrade"; }

  engine::Ref<Tarvell::Upgrade::UpgradeSystem> _upgradeSystem;  // injected
  engine::Ref<PlayerResourcesManager> _resourcesManager;         // injected
  std::string _strGrabGold = "Grab Gold";
  std::string _strUpgradeTornado = "Upgrade Tornado";
  engine::Ref<HandPointer> _hand;
  engine::Ref<ShadowingComplex> _shadowing;
  int cost = 0;                 // the first Force level's price, taken at the start
  engine::Ref<GoldPile> _goldPile;

  // The button the shadow leaves open while the last step runs.
  engine::Ref<UpgradeBtn> Button() const { return button_; }

  void StepWaitForMoney();
  void StepGoldPile();
  void StepAltar();
  void StepBuyUpgrade();

  void Deactivate() override;
  void Update() override;

  static void Describe(engine::TypeInfo<TutorialGetUpgrade>& t) {
    t.Base<StepTutorial>();
    t.Inject("_upgradeSystem", &TutorialGetUpgrade::_upgradeSystem);
    t.Inject("_resourcesManager", &TutorialGetUpgrade::_resourcesManager);
    t.Field("_strGrabGold", &TutorialGetUpgrade::_strGrabGold);
    t.Field("_strUpgradeTornado", &TutorialGetUpgrade::_strUpgradeTornado);
    t.Field("_hand", &TutorialGetUpgrade::_hand);
    t.Field("_shadowing", &TutorialGetUpgrade::_shadowing);
  }

 protected:
  void FirstStep() override { StepWaitForMoney(); }

 private:
  int Gold() const { return _resourcesManager->DefaultValue(); }
  static UpgradeBtn* ShowingForceButton();

  engine::Ref<UpgradeBtn> button_;
  bool waitingAtAltar_ = false;
};

}  // namespace ToolsAndMechanics::Tutorial
