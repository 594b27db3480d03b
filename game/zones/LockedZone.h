// Marks a source of pickables the tornado is not yet strong enough for: while enabled it
// shows a lock badge with the required power over the source, and a Force upgrade that
// makes the tornado strong enough disables it for good. Authored on pickable and fish
// zones; it only informs, the source refuses a weak tornado by itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/UpgradeKeys.h"
#include "game/economy/UpgradeSystem.h"
#include "ui/hud/Lock.h"

class Hurricane;

class LockedZone : public engine::Component {
 public:
  engine::Ref<Hurricane> _hurricane;                            // injected, else looked up when enabled
  engine::Ref<Tarvell::Upgrade::UpgradeSystem> _upgradeSystem;  // injected, else looked up when enabled
  engine::Ref<engine::Object> _reqSource;  // the locked source; must implement IPowerRequiring

  int RequiredPower() const { return _requeredPower; }
  engine::Ref<ToolsAndMechanics::UI::Lock> UILock() const { return _uiLock; }

  // Whether the tornado's Force level (from 0) reaches the required power − 1.
  bool IsStrongEnough(const Hurricane& hurricane) const;
  // Listener of onStatsChanged while locked: a Force upgrade that suffices unlocks.
  void CheckPower(Tarvell::Upgrade::UpgradeKeys key);

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(engine::TypeInfo<LockedZone>& t) {
    t.Base<engine::Component>();
    t.Inject("_hurricane", &LockedZone::_hurricane);
    t.Inject("_upgradeSystem", &LockedZone::_upgradeSystem);
    t.Field("_reqSource", &LockedZone::_reqSource);
  }

 private:
  bool ShowLock();

  int _requeredPower = 1;  // copied from the source when enabled, from 1
  engine::Ref<ToolsAndMechanics::UI::Lock> _uiLock;
  engine::Ref<Tarvell::Upgrade::UpgradeSystem> subscribedTo_;
};
