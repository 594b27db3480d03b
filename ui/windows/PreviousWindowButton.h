// A "back" button: returns to the window shown before the last switch, closing the
// current one by default (and then stays dead until it is enabled again). Authored on
// window buttons.
#pragma once

#include "engine/scene/TypeRegistry.h"
#include "ui/windows/AbstractButton.h"

namespace ToolsAndMechanics::UserInterfaceManager {

class PreviousWindowButton : public AbstractButton {
 public:
  bool closeCurrentWindow = true;

  void OnEnable() override;
  void OnButtonClick() override;

  static void Describe(engine::TypeInfo<PreviousWindowButton>& t) {
    t.Base<AbstractButton>();
    t.Field("closeCurrentWindow", &PreviousWindowButton::closeCurrentWindow);
  }
};

}  // namespace ToolsAndMechanics::UserInterfaceManager
