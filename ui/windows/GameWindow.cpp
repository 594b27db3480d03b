/*
 * Hides the upgrade panel when the window wakes and lets callers switch it through ShowUpgrades,
 * which warns and changes nothing when the panel is not set.
 */
#include "ui/windows/GameWindow.h"

#include "engine/core/Log.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UserInterfaceManager::GameWindow);

namespace ToolsAndMechanics::UserInterfaceManager {

void GameWindow::Awake() {
  Window::Awake();
  // Hides the panel even if the template left it active.
  ShowUpgrades(false);
}

void GameWindow::ShowUpgrades(bool state) {
  engine::GameObject* panel = upgradesContainer.Get();
  if (panel == nullptr) {
    engine::Log::Warning("GameWindow on '{}' has no upgradesContainer: set it to the upgrade panel",
                         GetGameObject().Name());
    return;
  }
  panel->SetActive(state);
}

}  // namespace ToolsAndMechanics::UserInterfaceManager
