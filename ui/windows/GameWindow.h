// The in-game window: the HUD the player steers with, and its upgrade panel, hidden until
// the upgrade zone shows it while the tornado stands in the zone. On the root of the game
// window's template, in place of a plain Window.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "ui/windows/Window.h"

namespace ToolsAndMechanics::UserInterfaceManager {

class GameWindow : public Window {
 public:
  engine::Ref<engine::GameObject> upgradesContainer;  // the panel of upgrade buttons

  void ShowUpgrades(bool state);

  void Awake() override;

  static void Describe(engine::TypeInfo<GameWindow>& t) {
    t.Base<Window>();
    t.Field("upgradesContainer", &GameWindow::upgradesContainer);
  }
};

}  // namespace ToolsAndMechanics::UserInterfaceManager
