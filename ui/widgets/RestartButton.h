// Plays the current level again from its start. Authored next to a Button in the game
// window's template; listens to the button for its whole life. The level manager reloads
// the level, so the long-lived services of the start scene stay the only ones and the
// fleeting values go as with every load.
#pragma once

#include "engine/core/Ref.h"
#include "game/progression/LevelManager.h"
#include "ui/widgets/LifelongButton.h"

class RestartButton : public LifelongButton {
 public:
  engine::Ref<LevelManager> _levelManager;  // injected

  void OnClick() override;
  // What a tap does, for whoever restarts as the player would (the scripted sim actions).
  static void Restart(LevelManager& levels);

  static void Describe(engine::TypeInfo<RestartButton>& t) {
    t.Base<LifelongButton>();
    t.Inject("_levelManager", &RestartButton::_levelManager);
  }
};
