/*
 * Shows a lock over a source until the tornado's Force level suffices. OnEnable runs ShowLock,
 * which copies the required power, compares it and, if the source is locked, takes a badge and
 * subscribes to stat changes. CheckPower repeats the comparison after Force changes and disables
 * the component, and OnDisable gives back the badge and the subscription.
 */
#include "game/zones/LockedZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/tornado/Hurricane.h"
#include "game/zones/IPowerRequiring.h"
#include "services/injection/InjectionUtility.h"
#include "ui/hud/GamescreenUIController.h"

GALE_REGISTER_TYPE(LockedZone);

using Tarvell::Upgrade::UpgradeKeys;
using ToolsAndMechanics::UI::GamescreenUIController;

bool LockedZone::IsStrongEnough(const Hurricane& hurricane) const {
  return IPowerRequiring::IsReachedBy(hurricane, _requeredPower);
}

void LockedZone::OnEnable() {
  if (!ShowLock()) SetEnabled(false);
}

// Shows the badge and starts listening; false when there is nothing to lock.
bool LockedZone::ShowLock() {
  // The cast gives null both for an unset source and for one that needs no power; only the second
  // is worth a warning.
  const auto* source = dynamic_cast<const IPowerRequiring*>(_reqSource.Get());
  if (source == nullptr) {
    if (IsNotNull(_reqSource))
      engine::Log::Warning("LockedZone on '{}': _reqSource '{}' needs no power; point it at a pickable or fish zone",
                           GetGameObject().Name(), _reqSource->Name());
    return false;
  }
  // A copy: if the source's power changes later, the lock follows only when it is enabled again.
  _requeredPower = source->RequiredPower();
  if (IsNull(_hurricane)) InjectionUtility::TryReinject(_hurricane, *this);
  const Hurricane* hurricane = _hurricane.Get();
  if (hurricane == nullptr) {
    engine::Log::Warning("LockedZone on '{}' finds no tornado to compare with; it stays unlocked",
                         GetGameObject().Name());
    return false;
  }
  // Decided before a badge or a subscription is taken, so an open source leaves nothing to undo.
  if (IsStrongEnough(*hurricane)) return false;

  if (GamescreenUIController* hud = GamescreenUIController::Instance()) {
    _uiLock = hud->AssignLock(&GetTransform(), {0.0f, 0.0f, 0.0f});
    if (ToolsAndMechanics::UI::Lock* badge = _uiLock.Get()) badge->SetLevel(_requeredPower);
  } else {
    engine::Log::Warning("LockedZone on '{}' cannot show its badge: add a GamescreenUIController to the HUD canvas",
                         GetGameObject().Name());
  }
  if (Tarvell::Upgrade::UpgradeSystem* upgrades = _upgradeSystem.Get()) {
    upgrades->onStatsChanged.AddListener(this, &LockedZone::CheckPower);
    // Remembers the system actually subscribed to, so OnDisable unsubscribes there even if
    // _upgradeSystem has been changed since.
    subscribedTo_ = upgrades;
  }
  return true;
}

void LockedZone::CheckPower(UpgradeKeys key) {
  if (key != UpgradeKeys::Force) return;
  const Hurricane* hurricane = _hurricane.Get();
  if (hurricane == nullptr || !IsStrongEnough(*hurricane)) return;
  SetEnabled(false);
}

// Each part is released only if it was taken, so this also works after a ShowLock that stopped
// early or found no HUD.
void LockedZone::OnDisable() {
  if (IsNotNull(_uiLock)) {
    if (GamescreenUIController* hud = GamescreenUIController::Instance()) hud->UnassignLink(&GetTransform());
    _uiLock.Reset();
  }
  if (Tarvell::Upgrade::UpgradeSystem* upgrades = subscribedTo_.Get())
    upgrades->onStatsChanged.RemoveListener(this, &LockedZone::CheckPower);
  subscribedTo_.Reset();
}
