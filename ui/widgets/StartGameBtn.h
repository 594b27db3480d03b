// The start window's start button: a tap starts the tornado through the level's start-up.
// Authored next to a Button in the start window's template; a window template cannot
// point into the level scene, so the container injects the level's GameStartup.
#pragma once

#include "engine/core/InstanceList.h"
#include "engine/core/Ref.h"
#include "game/progression/GameStartup.h"
#include "ui/widgets/LifelongButton.h"

class StartGameBtn : public LifelongButton {
 public:
  engine::Ref<GameStartup> _gameStartup;  // injected

  void OnClick() override;

  static void Describe(engine::TypeInfo<StartGameBtn>& t) {
    t.Base<LifelongButton>();
    t.Inject("_gameStartup", &StartGameBtn::_gameStartup);
  }
 private:
  // Lets what looks for these every frame (the autopilot) walk them instead of the scenes.
  engine::InstanceList<StartGameBtn>::Member listed_{this};
};
