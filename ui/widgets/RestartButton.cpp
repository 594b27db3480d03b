#include "ui/widgets/RestartButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(RestartButton);

void RestartButton::OnClick() {
  LevelManager* levels = _levelManager.Get();
  if (levels == nullptr) {
    engine::Log::Error("RestartButton on '{}' finds no LevelManager: add it to the scene's installer",
                       GetGameObject().Name());
    return;
  }
  Restart(*levels);
}

// Loading the start scene again would bring a second set of its long-lived services.
void RestartButton::Restart(LevelManager& levels) { levels.RestartLevel(true); }
