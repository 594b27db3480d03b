// A full-screen UI panel (start, game, win...). The component on the root of every window
// template; WindowsController creates windows from their templates, shows one at a time
// and asks the old one to close, which plays its animation first when it has one.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "ui/windows/IWindowAnimation.h"

namespace ToolsAndMechanics::UserInterfaceManager {

class Window : public engine::Component {
 public:
  bool IsFocus = false;  // true while it is the current window; kept by the controller
  engine::Ref<IWindowAnimation> anim;  // found on this object at creation, or none

  // Plays the closing animation when there is one, then calls `action` (when given).
  void CloseWindow(std::function<void()> action);

  void Awake() override;

  static void Describe(engine::TypeInfo<Window>& t) { t.Base<engine::Component>(); }
};

}  // namespace ToolsAndMechanics::UserInterfaceManager
