#include "ui/windows/Window.h"

#include "engine/core/GameObject.h"

GALE_REGISTER_TYPE(ToolsAndMechanics::UserInterfaceManager::Window);

namespace ToolsAndMechanics::UserInterfaceManager {

void Window::Awake() { anim = GetComponent<IWindowAnimation>(); }

void Window::CloseWindow(std::function<void()> action) {
  // A window that was never shown has not woken yet.
  if (IsNull(anim)) anim = GetComponent<IWindowAnimation>();
  if (IWindowAnimation* animation = anim.Get()) {
    animation->CloseWindow(std::move(action));
    return;
  }
  if (action) action();
}

}  // namespace ToolsAndMechanics::UserInterfaceManager
