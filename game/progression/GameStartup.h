// Starts play in a freshly loaded level scene: before the first frame it switches the UI
// to the configured window (closing the current one), initialises the tornado from its
// upgrade levels and reports the level start to analytics. One per level scene; the start
// window's start button calls StartGame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/progression/LevelManager.h"
#include "game/tornado/Hurricane.h"
#include "ui/windows/WindowData.h"
#include "ui/windows/WindowsController.h"

class GameStartup : public engine::Component {
 public:
  engine::Ref<Hurricane> _hurricane;  // the level's tornado, authored in the level scene
  engine::Ref<ToolsAndMechanics::UserInterfaceManager::WindowsController> _windowsController;  // injected
  engine::Ref<LevelManager> _levelManager;                                                      // injected
  engine::Ref<ToolsAndMechanics::UserInterfaceManager::WindowData> _gameWindowData;  // opened at start

  // Initialises the tornado (again): what the start button does.
  void StartGame();

  void Start() override;

  static void Describe(engine::TypeInfo<GameStartup>& t) {
    t.Base<engine::Component>();
    t.Field("_hurricane", &GameStartup::_hurricane);
    t.Inject("_windowsController", &GameStartup::_windowsController);
    t.Inject("_levelManager", &GameStartup::_levelManager);
    t.Field("_gameWindowData", &GameStartup::_gameWindowData);
    t.Method<&GameStartup::StartGame>("StartGame");
  }

 private:
  void OpenGameWindow();
  void SendLevelStarted();
};
