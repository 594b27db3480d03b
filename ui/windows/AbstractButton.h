// Base of the buttons that tie a UI button to code: takes the Button on its object when it
// is created and listens to its clicks while enabled. Derived buttons (open a window, go
// back, next level, buy an upgrade) are authored next to a Button and implement
// OnButtonClick; overrides of Awake, OnEnable and OnDisable call the base first.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace ToolsAndMechanics::UserInterfaceManager {

class AbstractButton : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> btn;  // the button on this object, taken at creation

  engine::ui::Button* Button() const { return btn.Get(); }
  virtual void OnButtonClick() = 0;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(engine::TypeInfo<AbstractButton>& t) { t.Base<engine::Component>(); }

 protected:
  // For derived steps: the button's interactable flag, when there is a button.
  void SetInteractable(bool interactable);

 private:
  engine::Delegate<> clickListener_;
  engine::Ref<engine::ui::Button> subscribed_;
};

}  // namespace ToolsAndMechanics::UserInterfaceManager
