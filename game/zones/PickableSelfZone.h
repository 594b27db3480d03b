// The source zone a single pickable carries on its own object (a fish): the tornado drains
// it like any zone while its catch volume touches it, and a world-linked bar over the
// pickable shows how far the drain has come. It switches itself off once it has handed its
// pickable over, and is ready again when its pooled object returns (or the fish resets it).
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/zones/PickableZoneBase.h"
#include "services/pool/PoolInformation.h"
#include "ui/hud/ProgressBar.h"

class PickableSelfZone : public PickableZoneBase {
 public:
  // A bar design to copy instead of the HUD's default bar; may be missing.
  engine::Ref<ToolsAndMechanics::UI::ProgressBar> _templateProgressBarOverride;

  // The bar shown while a tornado is linked; missing otherwise.
  engine::Ref<ToolsAndMechanics::UI::ProgressBar> Bar() const { return bar; }

  // Ready to be drained again: holds its own pickable and is enabled.
  void ResetPickable();

  // PickableZoneBase
  // Its own pickable; listens for its object's returns to the pool when it is pooled.
  void InitPickables() override;
  void GrabPickable(IPickable* pickable) override;
  void LinkHurricane(Hurricane& hurricane) override;
  void UnlinkHurricane() override;
  bool ListedInZonesReport() const override { return false; }

  // Lifecycle
  void Update() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<PickableSelfZone>& t) {
    t.Base<PickableZoneBase>();
    t.Field("_templateProgressBarOverride", &PickableSelfZone::_templateProgressBarOverride);
  }

 private:
  void RefillOwnPickable();

  engine::Ref<ToolsAndMechanics::UI::ProgressBar> bar;
  engine::Ref<ToolsAndMechanics::ObjectPool::PoolInformation> listenedPool_;
};
