#include "ui/widgets/RestartButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

GALE_REGISTER_TYPE(RestartButton);

void RestartButton::Start() {
  auto* button = GetComponent<engine::ui::Button>();
  if (button == nullptr) {
    engine::Log::Error("RestartButton on '{}' finds no Button: add an engine::ui::Button to the object",
                       GetGameObject().Name());
    return;
  }
  button->onClick.runtime.AddListener(this, &RestartButton::OnClick);
}

void RestartButton::OnClick() { engine::Engine::Get().Service<engine::SceneManager>().LoadSceneAsync(0); }
