// What the start and restart buttons share: before the first frame the button adds its
// OnClick to the UI button on its object and keeps it for its whole life, as long as the
// window that holds it. RestartButton and StartGameBtn are authored next to a Button.
#pragma once

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

class LifelongButton : public engine::Component {
 public:
  virtual void OnClick() = 0;

  void Start() override;

  static void Describe(engine::TypeInfo<LifelongButton>& t) {
    t.Base<engine::Component>();
    t.Method<&LifelongButton::OnClick>("OnClick");
  }
};
