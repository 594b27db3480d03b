#include "game/zones/UpgradeZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/RendererBounds.h"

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
  tornado_ = &other.GetTransform();
  Show(true);
  onTriggered.Raise();
}

void UpgradeZone::OnTriggerExit(engine::Collider& other) {
  if (!IsTornado(other)) return;
  tornado_ = nullptr;
  stoodOn_ = false;
  if (ResolveGameWindow(true) != nullptr) Show(false);
}

// Once the tornado has stood on the altar, stepping off it hides the panel at once, though
// the wide catch volume still touches the altar; stepping on again shows it. A tornado that
// only brushes the altar keeps the panel until it leaves, so the buttons it was shown on
// entry stay where they were.
void UpgradeZone::Update() {
  const engine::Transform* tornado = tornado_.Get();
  if (tornado == nullptr || IsNull(gameWindow)) return;
  const bool over = AxisOver(*tornado);
  stoodOn_ = stoodOn_ || over;
  if (stoodOn_ && over != shown_) Show(over);
}

bool UpgradeZone::AxisOver(const engine::Transform& tornado) const {
  const engine::Collider* volume = GetGameObject().GetComponent<engine::Collider>();
  // Without a volume of its own there is no ground plan to test: contact is all there is.
  if (volume == nullptr) return true;
  const glm::vec3 foot = tornado.Position();
  const engine::Bounds box = volume->Bounds();
  return foot.x >= box.Min().x && foot.x <= box.Max().x && foot.z >= box.Min().z && foot.z <= box.Max().z;
}

void UpgradeZone::Show(bool shown) {
  shown_ = shown;
  if (GameWindow* window = gameWindow.Get()) window->ShowUpgrades(shown);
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
