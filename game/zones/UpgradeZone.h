// The altar where upgrades are bought: while the tornado (tagged "Player") stands in its
// trigger volume the game window shows its upgrade panel, hidden again when it leaves.
// The tornado's wide catch volume touches the altar long after the tornado has stepped off
// it, so once the tornado's axis has stood on the altar, stepping off hides the panel.
// Placed in level scenes with a trigger collider; onTriggered tells of every entry.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "ui/windows/GameWindow.h"
#include "ui/windows/WindowData.h"
#include "ui/windows/WindowsController.h"

class UpgradeZone : public engine::Component {
 public:
  UpgradeZone();

  // The window manager; the live one when unset.
  engine::Ref<ToolsAndMechanics::UserInterfaceManager::WindowsController> windowsController;
  // Raised on every entry of the tornado, after the panel is shown.
  engine::Event<> onTriggered;
  engine::Ref<ToolsAndMechanics::UserInterfaceManager::WindowData> gameWindowData;  // names the game window

  ToolsAndMechanics::UserInterfaceManager::GameWindow* GetGameWindow() const { return gameWindow.Get(); }

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Update() override;

  static void Describe(engine::TypeInfo<UpgradeZone>& t) {
    t.Base<engine::Component>();
    t.Field("windowsController", &UpgradeZone::windowsController);
    t.Field("gameWindowData", &UpgradeZone::gameWindowData);
  }

 private:
  static bool IsTornado(const engine::Collider& other);
  // The game window, looked up again when the zone woke before the windows existed;
  // `report` logs what is missing.
  ToolsAndMechanics::UserInterfaceManager::GameWindow* ResolveGameWindow(bool report);

  // Whether the tornado's axis stands over the trigger volume's ground plan.
  bool AxisOver(const engine::Transform& tornado) const;
  void Show(bool shown);

  engine::Ref<ToolsAndMechanics::UserInterfaceManager::GameWindow> gameWindow;
  engine::Ref<engine::Transform> tornado_;  // while its volume is in the trigger
  bool shown_ = false;
  bool stoodOn_ = false;  // the axis has been over the altar since the tornado came in
  // Lets what looks for these every frame (the autopilot) walk them instead of the scenes.
  engine::InstanceList<UpgradeZone>::Member listed_{this};
};
