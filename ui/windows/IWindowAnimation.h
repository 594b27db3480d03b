// How a window shows and hides itself. Implemented by AnimationWindow on a window's root;
// Window finds it on its own object when it is created and calls it when it closes.
#pragma once

#include <functional>

namespace ToolsAndMechanics::UserInterfaceManager {

class IWindowAnimation {
 public:
  virtual ~IWindowAnimation() = default;
  virtual void OpenWindow() = 0;
  // Plays the closing animation, then calls `action` (when given) on a later frame.
  virtual void CloseWindow(std::function<void()> action) = 0;
};

}  // namespace ToolsAndMechanics::UserInterfaceManager
