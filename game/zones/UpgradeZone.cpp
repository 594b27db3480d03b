#include "game/zones/UpgradeZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

GALE_REGISTER_TYPE(UpgradeZone);

using ToolsAndMechanics::UserInterfaceManager::GameWindow;
using ToolsAndMechanics::UserInterfaceManager::WindowNotFoundException;
using ToolsAndMechanics::UserInterfaceManager::WindowsController;

namespace {
void Nothing() {}
}  // namespace

UpgradeZone::UpgradeZone() { onTriggered.Add(engine::Delegate<>::Function(&Nothing)); }

// The windows may wake after the zone: a miss here is tried again on the first entry.
void UpgradeZone::Awake() { ResolveGameWindow(false); }

void UpgradeZone::OnTriggerEnter(engine::Collider& other) {
  if (!IsTornado(other)) return;
  GameWindow* window = ResolveGameWindow(true);
  if (window == nullptr) return;
  window->ShowUpgrades(true);
  onTriggered.Raise();
}

void UpgradeZone::OnTriggerExit(engine::Collider& other) {
  if (!IsTornado(other)) return;
  if (GameWindow* window = ResolveGameWindow(true)) window->ShowUpgrades(false);
}

bool UpgradeZone::IsTornado(const engine::Collider& other) { return other.GetGameObject().CompareTag("Player"); }

GameWindow* UpgradeZone::ResolveGameWindow(bool report) {
  if (GameWindow* known = gameWindow.Get()) return known;
  if (IsNull(windowsController)) windowsController = WindowsController::Instance();
  WindowsController* controller = windowsController.Get();
  const auto* data = gameWindowData.Get();
  if (controller == nullptr || data == nullptr) {
    if (!report) return nullptr;
    engine::Log::Error("UpgradeZone on '{}' cannot show upgrades: {}", GetGameObject().Name(),
                       controller == nullptr ? "add a WindowsController to the scene's UI"
                                             : "set gameWindowData to the game window's asset");
    return nullptr;
  }
  try {
    gameWindow = controller->GetWindow(data->Id()).GetComponent<GameWindow>();
  } catch (const WindowNotFoundException& e) {
    engine::Log::Error("UpgradeZone on '{}': {}; list the game window in the controller's windowsData",
                       GetGameObject().Name(), e.what());
    return nullptr;
  }
  if (IsNull(gameWindow))
    engine::Log::Error("UpgradeZone on '{}': window '{}' has no GameWindow on its root", GetGameObject().Name(),
                       data->Id());
  return gameWindow.Get();
}
