/*
 * Runs the base zone's drain for the one pickable on its own object. Linking a tornado brings up
 * the bar, Update fills it, and unlinking gives it back. GrabPickable ends the cycle by unlinking
 * and disabling the zone; ResetPickable, also called by the pool's return event, refills and
 * enables it for the next one.
 */
#include "game/zones/PickableSelfZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"
#include "services/pool/PoolInformation.h"
#include "ui/hud/GamescreenUIController.h"
#include "util/ExtensionTransform.h"

GALE_REGISTER_TYPE(PickableSelfZone);

using ToolsAndMechanics::ObjectPool::PoolInformation;
using ToolsAndMechanics::UI::GamescreenUIController;

void PickableSelfZone::RefillOwnPickable() {
  // Cleared rather than replaced: a fish reset at every spawn keeps its one slot.
  _pickables.clear();
  if (IPickable* own = GetGameObject().GetComponent<IPickable>()) _pickables.emplace_back(own);
}

void PickableSelfZone::InitPickables() {
  RefillOwnPickable();
  PoolInformation* info = GetGameObject().GetComponent<PoolInformation>();
  // A repeated call with the same pool component stops here, so ResetPickable is not subscribed
  // twice.
  if (info == nullptr || listenedPool_.Get() == info) return;
  info->OnReturnToPool.AddListener(this, &PickableSelfZone::ResetPickable);
  listenedPool_ = info;
}

void PickableSelfZone::ResetPickable() {
  // Refilled first, so the zone already holds its pickable when it is enabled.
  RefillOwnPickable();
  SetEnabled(true);
}

void PickableSelfZone::GrabPickable(IPickable* pickable) {
  PickableZoneBase::GrabPickable(pickable);
  // Unlinked here because a disabled zone should not keep a bar over a pickable that has been
  // handed over.
  UnlinkHurricane();
  SetEnabled(false);
}

void PickableSelfZone::Update() {
  PickableZoneBase::Update();
  if (IsNull(_hurricane)) return;
  ToolsAndMechanics::UI::ProgressBar* shown = bar.Get();
  if (shown == nullptr || _pickables.empty()) return;
  const IPickable* own = _pickables.front().Get();
  const Pickable* p = own != nullptr ? own->Pickable() : nullptr;
  // The mass is the divisor below, so a pickable without stats or with no positive mass leaves the
  // bar as it is.
  if (p == nullptr || IsNull(p->Stats()) || !(p->Stats()->Mass > 0.0f)) return;
  // An accumulated power of 3 against a mass of 12 shows 0.25.
  shown->SetValue(accumulatedPower / p->Stats()->Mass);
}

void PickableSelfZone::LinkHurricane(Hurricane& hurricane) {
  PickableZoneBase::LinkHurricane(hurricane);
  // No bar is requested if the base call left no tornado linked, or if one is already shown.
  if (IsNull(_hurricane) || IsNotNull(bar)) return;
  GamescreenUIController* hud = GamescreenUIController::Instance();
  if (hud == nullptr) {
    engine::Log::Warning("PickableSelfZone on '{}' cannot show its progress: add a GamescreenUIController to the HUD "
                         "canvas",
                         GetGameObject().Name());
    return;
  }
  const glm::vec3 e = ExtensionTransform::GetCombinedBounds(GetTransform()).Extents();
  // The offset follows the size: extents of 1, 0.5 and 2 give (0, 0.5, 3).
  bar = hud->AssignBar(_templateProgressBarOverride.Get(), &GetTransform(), {0.0f, e.y, e.x + e.z});
}

void PickableSelfZone::UnlinkHurricane() {
  PickableZoneBase::UnlinkHurricane();
  if (IsNotNull(bar)) {
    if (GamescreenUIController* hud = GamescreenUIController::Instance()) hud->UnassignLink(&GetTransform());
  }
  // Cleared even without a HUD, so the next link can request a new bar.
  bar.Reset();
}

void PickableSelfZone::OnDestroy() {
  if (PoolInformation* info = listenedPool_.Get()) info->OnReturnToPool.RemoveListener(this, &PickableSelfZone::ResetPickable);
  listenedPool_.Reset();
}
