// Starts the game flow again from the start scene (build index 0). Authored next to a
// Button in the game window's template; listens to the button for its whole life.
#pragma once

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

class RestartButton : public engine::Component {
 public:
  void OnClick();

  void Start() override;

  static void Describe(engine::TypeInfo<RestartButton>& t) {
    t.Base<engine::Component>();
    t.Method<&RestartButton::OnClick>("OnClick");
  }
};
