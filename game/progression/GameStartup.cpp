/*
 * Opens the level's first window, initialises the tornado and reports the level start, in that
 * order. Each step checks its own references, and on a missing one logs an error and returns, so
 * the remaining steps still run.
 */
#include "game/progression/GameStartup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "services/analytics/EventSender.h"

GALE_REGISTER_TYPE(GameStartup);

using ToolsAndMechanics::UserInterfaceManager::WindowData;
using ToolsAndMechanics::UserInterfaceManager::WindowsController;

void GameStartup::Start() {
  OpenGameWindow();
  StartGame();
  SendLevelStarted();
}

// Also called by the start button, so the tornado may be initialised more than once per level; the
// analytics event is sent from Start alone and is not repeated.
void GameStartup::StartGame() {
  Hurricane* hurricane = _hurricane.Get();
  if (hurricane == nullptr) {
    engine::Log::Error("GameStartup on '{}' finds no Hurricane: set _hurricane to the level's tornado",
                       GetGameObject().Name());
    return;
  }
  hurricane->Initialize();
}

void GameStartup::OpenGameWindow() {
  WindowsController* controller = _windowsController.Get();
  const WindowData* data = _gameWindowData.Get();
  if (controller == nullptr || data == nullptr) {
    // If both references are missing, the message names the controller.
    engine::Log::Error("GameStartup on '{}' opens no window: {}", GetGameObject().Name(),
                       controller == nullptr ? "add a WindowsController to the scene's UI"
                                             : "set _gameWindowData to the window to show at start");
    return;
  }
  controller->SetWindow(*data, true);
}

void GameStartup::SendLevelStarted() {
  const LevelManager* levels = _levelManager.Get();
  if (levels == nullptr) {
    engine::Log::Error("GameStartup on '{}' finds no LevelManager: add it to the scene's installer",
                       GetGameObject().Name());
    return;
  }
  // Sends the number counted from one: saved index 0 is reported as level 1.
  AnalyticsInitializer::Events::EventSender::SendLevelStartedEvent(levels->GetCurrentLevelNumberReadable(), "");
}
