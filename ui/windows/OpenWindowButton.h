// A button that opens a given window, optionally closing the current one (and then stays
// dead until it is enabled again, so a double tap cannot queue a second switch). Authored
// on window buttons (the start window's start button opens the game window).
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "ui/windows/AbstractButton.h"
#include "ui/windows/WindowData.h"

namespace ToolsAndMechanics::UserInterfaceManager {

class OpenWindowButton : public AbstractButton {
 public:
  engine::Ref<WindowData> window;  // the window to open
  bool closeCurrentWindow = false;  // whether opening hides the current window

  void OnEnable() override;
  void OnButtonClick() override;

  static void Describe(engine::TypeInfo<OpenWindowButton>& t) {
    t.Base<AbstractButton>();
    t.Field("window", &OpenWindowButton::window);
    t.Field("closeCurrentWindow", &OpenWindowButton::closeCurrentWindow);
  }
};

}  // namespace ToolsAndMechanics::UserInterfaceManager
