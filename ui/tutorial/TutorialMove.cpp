#include "ui/tutorial/TutorialMove.h"

#include "game/tornado/MovingComponent.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::Tutorial::TutorialMove);

namespace ToolsAndMechanics::Tutorial {

bool TutorialMove::Activate() {
  if (!TutorialScript::Activate()) return false;
  moved_ = engine::Delegate<>::Bind(static_cast<TutorialScript*>(this), &TutorialScript::Complete);
  MovingComponent::onMove.Add(moved_);
  return true;
}

void TutorialMove::Deactivate() {
  MovingComponent::onMove.Remove(moved_);
  TutorialScript::Deactivate();
}

}  // namespace ToolsAndMechanics::Tutorial
