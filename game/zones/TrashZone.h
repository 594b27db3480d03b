// A pickable zone of floating trash that counts as a level objective: shows a progress bar
// over itself while the tornado drains it and, once its last piece has been handed over,
// switches itself off and reports completion. Placed in level scenes over trash pieces;
// victory conditions chain onto onComplete, the completion save forces it complete.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/objectives/ICompletable.h"
#include "game/zones/PickableZoneBase.h"
#include "ui/hud/ProgressBar.h"

class TrashZone : public PickableZoneBase, public ICompletable {
 public:
  static constexpr float kCelebrationLift = 2.0f;  // m above the zone's centre, where its clearing is cheered
  // ICompletable
  Callback OnComplete() const override { return _onComplete; }
  void SetOnComplete(const Callback& callback) override { _onComplete = callback; }
  // Despawns every piece still lying here, then completes.
  void ForceComplete() override;

  // State
  int TrashCountStart() const { return trashCountStart; }
  int TrashRemoved() const { return trashRemoved; }
  bool IsCompleted() const { return completed_; }
  engine::Ref<ToolsAndMechanics::UI::ProgressBar> Bar() const { return bar; }

  // PickableZoneBase
  void GrabPickable(IPickable* pickable) override;
  // An emptied zone never links.
  void LinkHurricane(Hurricane& hurricane) override;
  void UnlinkHurricane() override;

  // Lifecycle
  void Awake() override;
  void Update() override;

  static void Describe(engine::TypeInfo<TrashZone>& t) {
    t.Base<PickableZoneBase>();
    t.Method<&TrashZone::ForceComplete>("ForceComplete");
  }

 private:
  // Pieces taken plus the drained part of the next one, which never shows more than 0.9.
  void RecountBar();
  void Complete();

  Callback _onComplete;
  int trashCountStart = 0;
  int trashRemoved = 0;
  engine::Ref<ToolsAndMechanics::UI::ProgressBar> bar;
  bool completed_ = false;
};
