/*
 * Connects the clicks of a Button to the virtual OnButtonClick. Awake finds the Button, OnEnable
 * adds the listener and OnDisable removes it, so Awake has to run before the first OnEnable.
 */
#include "ui/windows/AbstractButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UserInterfaceManager::AbstractButton);

namespace ToolsAndMechanics::UserInterfaceManager {

void AbstractButton::Awake() {
  btn = GetComponent<engine::ui::Button>();
  if (IsNull(btn))
    engine::Log::Error("{} on '{}' finds no Button: add an engine::ui::Button to the object",
                       engine::TypeRegistry::Get().NameOf(typeid(*this)), GetGameObject().Name());
}

void AbstractButton::OnEnable() {
  engine::ui::Button* button = btn.Get();
  if (button == nullptr) return;
  clickListener_ = engine::Delegate<>::Bind(this, &AbstractButton::OnButtonClick);
  button->onClick.runtime.Add(clickListener_);
  // Kept apart from the public btn, so OnDisable removes the listener from the button that got it
  // even if btn has changed.
  subscribed_ = button;
}

void AbstractButton::OnDisable() {
  // Null when OnEnable found no button, and then there is nothing to remove.
  if (engine::ui::Button* button = subscribed_.Get()) button->onClick.runtime.Remove(clickListener_);
  subscribed_ = nullptr;
}

void AbstractButton::SetInteractable(bool interactable) {
  if (engine::ui::Button* button = btn.Get()) button->SetInteractable(interactable);
}

}  // namespace ToolsAndMechanics::UserInterfaceManager
