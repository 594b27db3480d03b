/*
 * Turns a click into a request to WindowsController to switch to the window asset set on the
 * button.
 */
#include "ui/windows/OpenWindowButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "ui/windows/WindowsController.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UserInterfaceManager::OpenWindowButton);

namespace ToolsAndMechanics::UserInterfaceManager {

void OpenWindowButton::OnEnable() {
  AbstractButton::OnEnable();
  // Undoes the lock a closing click leaves, so the button works again when its window is next
  // shown.
  SetInteractable(true);
}

void OpenWindowButton::OnButtonClick() {
  if (closeCurrentWindow) SetInteractable(false);
  WindowsController* controller = WindowsController::Instance();
  const WindowData* data = window.Get();
  // Either one missing ends the click with an error that names which; the controller is reported
  // first.
  if (controller == nullptr || data == nullptr) {
    engine::Log::Error("OpenWindowButton on '{}' cannot open a window: {}", GetGameObject().Name(),
                       controller == nullptr ? "there is no WindowsController in the scene"
                                             : "set its 'window' to a WindowData asset");
    return;
  }
  controller->SetWindow(*data, closeCurrentWindow);
}

}  // namespace ToolsAndMechanics::UserInterfaceManager
