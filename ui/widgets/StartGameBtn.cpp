/*
 * Passes a tap on to the injected GameStartup, or logs an error and starts nothing when there is
 * none.
 */
#include "ui/widgets/StartGameBtn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(StartGameBtn);

void StartGameBtn::OnClick() {
  GameStartup* startup = _gameStartup.Get();
  if (startup == nullptr) {
    engine::Log::Error("StartGameBtn on '{}' finds no GameStartup: the level scene needs one", GetGameObject().Name());
    return;
  }
  startup->StartGame();
}
