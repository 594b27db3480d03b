// The level caption ("Level 3"): the saved level index + 1 through an authored format,
// redrawn when enabled and whenever a level has started. Authored in the game window's
// template; the container injects the level manager.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/progression/LevelManager.h"

class UILevelShow : public engine::Component {
 public:
  engine::Ref<LevelManager> _levelController;  // injected
  std::string format = "Level {0}";
  engine::Ref<engine::ui::Text> _textField;

  void UpdateText();

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(engine::TypeInfo<UILevelShow>& t) {
    t.Base<engine::Component>();
    t.Inject("_levelController", &UILevelShow::_levelController);
    t.Field("format", &UILevelShow::format);
    t.Field("_textField", &UILevelShow::_textField);
    t.Method<&UILevelShow::UpdateText>("UpdateText");
  }

 private:
  engine::Delegate<> listener_;
};
