// The win window's button: advances and saves the level index, reports the level as
// completed (with the number of the level that comes next) and loads that level. Authored
// next to a Button in the win window's template; the container injects the level manager.
// One tap advances one level: the button goes dead until it is enabled again.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/progression/LevelManager.h"
#include "ui/windows/AbstractButton.h"

class NextLevelButton : public ToolsAndMechanics::UserInterfaceManager::AbstractButton {
 public:
  engine::Ref<LevelManager> _levelManager;  // injected

  void OnButtonClick() override;
  // What a tap does past the button's own guard, for whoever advances as the player would
  // (the scripted sim actions).
  static void Advance(LevelManager& levels);
  void OnEnable() override;

  static void Describe(engine::TypeInfo<NextLevelButton>& t) {
    t.Base<AbstractButton>();
    t.Inject("_levelManager", &NextLevelButton::_levelManager);
  }
};
