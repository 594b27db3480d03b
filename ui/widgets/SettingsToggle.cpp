#include "ui/widgets/SettingsToggle.h"

#include "engine/core/Engine.h"
#include "engine/platform/Haptics.h"
#include "save/GameSaver.h"

GALE_REGISTER_TYPE(SettingsToggle);

bool& SettingsToggle::Value() const {
  SaveGame::SettingsSave& s = GameSaver::Save().settings;
  return setting == GameSetting::Vibration ? s.isVibrationOn : s.isSoundOn;
}

bool SettingsToggle::IsOn() const { return Value(); }

void SettingsToggle::Flip() {
  bool& value = Value();
  value = !value;
  // Written now: a player who switches the sound off and quits must find it off next time.
  GameSaver::SaveChanged();
  // Switching vibration on answers with a pulse, so the player knows whether it works here.
  if (setting == GameSetting::Vibration && value) engine::Engine::Get().Service<engine::Haptics>().Pulse(0.5f, 120);
  Refresh();
}

void SettingsToggle::Refresh() {
  if (engine::ui::Text* text = caption.Get()) text->SetText(IsOn() ? onText : offText);
}

void SettingsToggle::OnEnable() {
  AbstractButton::OnEnable();
  Refresh();
}
