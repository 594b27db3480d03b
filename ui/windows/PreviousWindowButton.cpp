/*
 * Turns a click into a request to WindowsController to go back one window, locking the button when
 * the click also closes the current one.
 */
#include "ui/windows/PreviousWindowButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/windows/WindowsController.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UserInterfaceManager::PreviousWindowButton);

namespace ToolsAndMechanics::UserInterfaceManager {

void PreviousWindowButton::OnEnable() {
  AbstractButton::OnEnable();
  // A closing click leaves the button locked; enabling it again is what unlocks it.
  SetInteractable(true);
}

void PreviousWindowButton::OnButtonClick() {
  if (closeCurrentWindow) SetInteractable(false);
  WindowsController* controller = WindowsController::Instance();
  if (controller == nullptr) {
    engine::Log::Error("PreviousWindowButton on '{}': there is no WindowsController in the scene",
                       GetGameObject().Name());
    return;
  }
  controller->SetPreviousWindow(closeCurrentWindow);
}

}  // namespace ToolsAndMechanics::UserInterfaceManager
