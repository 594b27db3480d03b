/*
 * Sets the target's active state to the fixed show flag on each tap, so tapping again does not
 * toggle it.
 */
#include "ui/widgets/ShowObjectButton.h"

#include "engine/core/Log.h"

GALE_REGISTER_TYPE(ShowObjectButton);

void ShowObjectButton::OnClick() {
  engine::GameObject* target = _target.Get();
  if (target == nullptr) {
    engine::Log::Warning("ShowObjectButton on '{}' has no _target: set it to the object the tap shows or hides",
                         GetGameObject().Name());
    return;
  }
  target->SetActive(show);
}
