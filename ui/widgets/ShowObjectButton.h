// Shows or hides one object of the UI when its button is tapped: the restart button opens
// its "are you sure?" panel this way and the panel's cancel button closes it. Authored
// next to a Button; listens to the button for its whole life.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/widgets/LifelongButton.h"

class ShowObjectButton : public LifelongButton {
 public:
  engine::Ref<engine::GameObject> _target;  // what is shown or hidden
  bool show = true;                         // true: a tap shows it; false: a tap hides it

  void OnClick() override;

  static void Describe(engine::TypeInfo<ShowObjectButton>& t) {
    t.Base<LifelongButton>();
    t.Field("_target", &ShowObjectButton::_target);
    t.Field("show", &ShowObjectButton::show);
  }
};
