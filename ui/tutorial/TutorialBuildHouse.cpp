/*
 * Alternates between fetching blocks and delivering them until the building site is complete.
 * StepGoToBlocks finds the zone and the site, then hands over to StepGoBuild once the tornado is
 * full or the zone is empty. StepGoBuild returns to it when the load is used up and the site is
 * unfinished. The delegates of a step call ClearAction before moving on, so a finished step leaves
 * no listeners behind.
 */
#include "ui/tutorial/TutorialBuildHouse.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/pickables/Block.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Tutorial::TutorialBuildHouse);

namespace ToolsAndMechanics::Tutorial {

void TutorialBuildHouse::StepGoToBlocks() {
  engine::Engine& e = engine::Engine::Get();
  // The search runs only while no zone is known, so later rounds return to the same one. Blocks
  // without a zone among their parents are passed over.
  if (IsNull(_pickableZone))
    for (Block* block : e.FindObjectsByType<Block>())
      if (auto* zone = block->GetGameObject().GetComponentInParent<PickableZoneBase>()) {
        _pickableZone = zone;
        break;
      }
  if (IsNull(_buildingSite)) _buildingSite = e.FindFirstObjectByType<BuildingSite>();
  if (IsNull(_pickableZone)) return CompleteWithout("zone of building blocks");
  if (IsNull(_buildingSite)) return CompleteWithout("building site");
  if (_buildingSite->IsComplete()) return Complete();
  // Tested before any listener is added, because the delegates below look at these conditions only
  // when an event arrives.
  if (_hurricane->IsFull() || _pickableZone->Pickables().empty()) return StepGoBuild();

  SetCaption(_strGrab);
  PointAt(_pickableZone.Get());
  Watch(_pickableZone.Get(), "zone of building blocks");
  const engine::Ref<Hurricane> tornado = _hurricane;
  const engine::Ref<PickableZoneBase> zone = _pickableZone;
  const auto onCapacity = engine::Delegate<>::Owned(this, [this] {
    if (!_hurricane->IsFull()) return;
    ClearAction();
    StepGoBuild();
  });
  const auto onGrab = engine::Delegate<>::Owned(this, [this] {
    if (!_pickableZone->Pickables().empty()) return;
    // One undo removes both delegates, so whichever condition is met first, the other cannot start
    // StepGoBuild again.
    ClearAction();
    StepGoBuild();
  });
  tornado->onCapacityChange.Add(onCapacity);
  zone->onGrab += onGrab;
  SetClearAction([tornado, zone, onCapacity, onGrab] {
    if (Hurricane* h = tornado.Get()) h->onCapacityChange.Remove(onCapacity);
    if (PickableZoneBase* z = zone.Get()) z->onGrab -= onGrab;
  });
}

void TutorialBuildHouse::StepGoBuild() {
  BuildingSite* site = _buildingSite.Get();
  if (site == nullptr) return CompleteWithout("building site");
  if (site->IsComplete()) return Complete();
  SetCaption(_strPlace);
  PointAt(site);
  Watch(site, "building site");
  const engine::Ref<BuildingSite> target = _buildingSite;
  const auto accepted = engine::Delegate<>::Owned(this, [this] {
    const bool built = _buildingSite->IsComplete();
    // With a load of 2 left after a delivery the step goes on; at 0 it leads back to the blocks. A
    // completed site ends the tutorial whatever the load.
    if (!built && _hurricane->CapacityUsed() > 0) return;
    ClearAction();
    if (built)
      Complete();
    else
      StepGoToBlocks();
  });
  site->onBlockAccepted.Add(accepted);
  SetClearAction([target, accepted] {
    if (BuildingSite* s = target.Get()) s->onBlockAccepted.Remove(accepted);
  });
}

}  // namespace ToolsAndMechanics::Tutorial
