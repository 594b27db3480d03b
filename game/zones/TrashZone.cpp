/*
 * Measures the pieces handed over against the number present on waking, shows the result on a HUD
 * bar while a hurricane is linked, and completes the zone once its list is empty. The base class
 * does the draining and calls back into the overridden link, grab and unlink methods. Completion
 * comes from the last grab or from ForceComplete, and completed_ lets it run once.
 */
#include "game/zones/TrashZone.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/effects/GameEffects.h"
#include "game/pickables/Gold.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"
#include "services/pool/ExtensionComponent.h"
#include "ui/hud/GamescreenUIController.h"
#include "util/ExtensionTransform.h"

GALE_REGISTER_TYPE(TrashZone);

using ToolsAndMechanics::UI::GamescreenUIController;

namespace {

constexpr float kMaxPartOfAPiece = 0.9f;

}  // namespace

void TrashZone::Awake() {
  // The base call fills _pickables, so it must come before the count and the marking of coins.
  PickableZoneBase::Awake();
  trashCountStart = static_cast<int>(_pickables.size());
  for (const engine::Ref<IPickable>& entry : _pickables)
    if (auto* coin = dynamic_cast<Gold*>(entry.Get())) coin->source = GoldSource::Trash;
}

void TrashZone::Update() {
  PickableZoneBase::Update();
  // The base update may just have handed over the last piece and so dropped the link, in which
  // case there is no bar left to recount.
  if (IsNotNull(_hurricane)) RecountBar();
}

void TrashZone::RecountBar() {
  ToolsAndMechanics::UI::ProgressBar* shown = bar.Get();
  if (shown == nullptr) return;
  shown->SetLeft(static_cast<int>(_pickables.size()));
  // Also keeps a zone that woke without pieces from dividing by zero below.
  if (_pickables.empty() || trashCountStart <= 0) {
    shown->SetValue(1.0f);
    return;
  }
  // The first piece of the list stands for the one in progress, whichever is drained.
  const IPickable* first = _pickables.front().Get();
  const Pickable* pickable = first != nullptr ? first->Pickable() : nullptr;
  const float mass = pickable != nullptr && IsNotNull(pickable->Stats()) ? pickable->Stats()->Mass : 0.0f;
  // A piece without a usable mass shows the capped share, which also avoids dividing by zero.
  const float part = mass > 0.0f ? std::min(accumulatedPower / mass, kMaxPartOfAPiece) : kMaxPartOfAPiece;
  // With 10 pieces at the start, 3 removed, and power 2 against a mass of 4, the bar shows (0.5 +
  // 3) / 10 = 0.35.
  shown->SetValue((part + static_cast<float>(trashRemoved)) / static_cast<float>(trashCountStart));
}

void TrashZone::GrabPickable(IPickable* pickable) {
  const std::size_t before = _pickables.size();
  PickableZoneBase::GrabPickable(pickable);
  // An unchanged size means the pickable was not listed, so a repeated grab is not counted twice.
  if (_pickables.size() == before) return;
  ++trashRemoved;
  if (!_pickables.empty()) return;
  Complete();
  // Only a zone emptied by grabbing is celebrated; ForceComplete calls Complete directly.
  GameEffects::Celebrate(GetTransform().Position() + glm::vec3(0.0f, kCelebrationLift, 0.0f));
}

void TrashZone::LinkHurricane(Hurricane& hurricane) {
  if (_pickables.empty()) return;
  PickableZoneBase::LinkHurricane(hurricane);
  // A bar that is already assigned is kept, so linking again does not request a second one.
  if (IsNull(_hurricane) || IsNotNull(bar)) return;
  GamescreenUIController* hud = GamescreenUIController::Instance();
  if (hud == nullptr) {
    engine::Log::Warning("TrashZone '{}' cannot show its progress: add a GamescreenUIController to the HUD canvas",
                         GetGameObject().Name());
    return;
  }
  const engine::Bounds bounds = ExtensionTransform::GetCombinedBounds(GetTransform());
  // Extents are half sizes, so combined bounds 3 high lift the bar by 1.5.
  bar = hud->AssignBar(&GetTransform(), {0.0f, bounds.Extents().y, 0.0f});
}

void TrashZone::UnlinkHurricane() {
  PickableZoneBase::UnlinkHurricane();
  if (GamescreenUIController* hud = GamescreenUIController::Instance()) hud->UnassignLink(&GetTransform());
  bar.Reset();
}

void TrashZone::Complete() {
  if (completed_) return;
  // Set before anything else, so a listener that calls ForceComplete from _onComplete does not
  // complete the zone again.
  completed_ = true;
  UnlinkHurricane();
  // Pieces handed over are still flying to the tornado as children of the zone; switching
  // the zone off would freeze them mid-air and keep their capacity taken for good.
  for (Pickable* piece : GetGameObject().GetComponentsInChildren<Pickable>())
    if (&piece->GetGameObject() != &GetGameObject()) piece->GetTransform().SetParent(nullptr, true);
  GetGameObject().SetActive(false);
  _onComplete.Invoke();
}

void TrashZone::ForceComplete() {
  for (const engine::Ref<IPickable>& ref : _pickables) {
    if (auto* piece = dynamic_cast<engine::Component*>(ref.Get()))
      ToolsAndMechanics::ObjectPool::ExtensionComponent::Despawn(*piece, false);
  }
  // Bypasses GrabPickable, so trashRemoved does not include the despawned pieces.
  _pickables.clear();
  Complete();
}
