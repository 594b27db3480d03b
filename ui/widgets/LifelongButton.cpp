/*
 * Binds a derived button's OnClick to the Button on the same object once, in Start. Without a
 * Button it logs an error and stays unbound.
 */
#include "ui/widgets/LifelongButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

void LifelongButton::Start() {
  auto* button = GetComponent<engine::ui::Button>();
  if (button == nullptr) {
    engine::Log::Error("{} on '{}' finds no Button: add an engine::ui::Button to the object",
                       engine::TypeRegistry::Get().NameOf(typeid(*this)), GetGameObject().Name());
    return;
  }
  button->onClick.runtime.AddListener(this, &LifelongButton::OnClick);
}
