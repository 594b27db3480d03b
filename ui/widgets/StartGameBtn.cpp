#include "ui/widgets/StartGameBtn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

GALE_REGISTER_TYPE(StartGameBtn);

void StartGameBtn::Start() {
  auto* button = GetComponent<engine::ui::Button>();
  if (button == nullptr) {
    engine::Log::Error("StartGameBtn on '{}' finds no Button: add an engine::ui::Button to the object",
                       GetGameObject().Name());
    return;
  }
  button->onClick.runtime.AddListener(this, &StartGameBtn::OnClick);
}

void StartGameBtn::OnClick() {
  GameStartup* startup = _gameStartup.Get();
  if (startup == nullptr) {
    engine::Log::Error("StartGameBtn on '{}' finds no GameStartup: the level scene needs one", GetGameObject().Name());
    return;
  }
  startup->StartGame();
}
