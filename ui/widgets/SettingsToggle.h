// A switch of one of the save's settings (sound or vibration): each click flips it and
// writes the save at once, and the caption shows the state through an authored format per
// state. Authored on the settings window's toggle buttons.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "ui/windows/AbstractButton.h"

enum class GameSetting : std::int32_t { Sound = 0, Vibration = 1 };

class SettingsToggle : public ToolsAndMechanics::UserInterfaceManager::AbstractButton {
 public:
  GameSetting setting = GameSetting::Sound;
  engine::Ref<engine::ui::Text> caption;  // may be missing: the switch then works unseen
  std::string onText = "ON";
  std::string offText = "OFF";

  bool IsOn() const;
  void Flip();
  void Refresh();

  void OnEnable() override;
  void OnButtonClick() override { Flip(); }

  static void Describe(engine::TypeInfo<SettingsToggle>& t) {
    t.Base<AbstractButton>();
    t.Field("setting", &SettingsToggle::setting);
    t.Field("caption", &SettingsToggle::caption);
    t.Field("onText", &SettingsToggle::onText);
    t.Field("offText", &SettingsToggle::offText);
  }

 private:
  bool& Value() const;
};
