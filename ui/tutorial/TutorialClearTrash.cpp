/*
 * Takes one trash zone through two steps: StepEngage picks the first unfinished zone the tornado
 * is strong enough for and waits for a grab there, and StepClear waits for its completion. Both
 * work on the zone kept in the zone field.
 */
#include "ui/tutorial/TutorialClearTrash.h"

#include "engine/core/Engine.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Tutorial::TutorialClearTrash);

namespace ToolsAndMechanics::Tutorial {

void TutorialClearTrash::StepEngage() {
  zone = nullptr;
  for (TrashZone* candidate : engine::Engine::Get().FindObjectsByType<TrashZone>())
    if (!candidate->IsCompleted() && candidate->IsStrongEnough(*_hurricane)) {
      zone = candidate;
      break;
    }
  // Nothing the tornado can lift: there is nothing to teach here.
  if (IsNull(zone)) {
    Complete();
    return;
  }
  SetCaption(_strEngageTrash);
  PointAt(zone.Get());
  Watch(zone.Get(), "trash zone");
  const engine::Ref<TrashZone> source = zone;
  const auto grabbed = engine::Delegate<>::Owned(this, [this] {
    ClearAction();
    StepClear();
  });
  source->onGrab += grabbed;
  SetClearAction([source, grabbed] {
    if (TrashZone* z = source.Get()) z->onGrab -= grabbed;
  });
}

void TutorialClearTrash::StepClear() {
  SetCaption(_strClear);
  StopPointer();
  TrashZone* z = zone.Get();
  // The zone may already be gone or completed when this step begins, so it is checked before
  // waiting on a completion callback.
  if (z == nullptr || z->IsCompleted()) {
    Complete();
    return;
  }
  const engine::Ref<TrashZone> source = zone;
  const auto cleared = engine::Delegate<>::Owned(this, [this] {
    ClearAction();
    Complete();
  });
  // The callback is read, extended and written back, which keeps handlers set by others; the undo
  // subtracts only this one.
  z->SetOnComplete(z->OnComplete() + cleared);
  SetClearAction([source, cleared] {
    if (TrashZone* t = source.Get()) t->SetOnComplete(t->OnComplete() - cleared);
  });
}

}  // namespace ToolsAndMechanics::Tutorial
