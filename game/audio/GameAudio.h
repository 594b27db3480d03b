// The game's sounds: loads the effects and the wind loop from assets/sounds, starts an
// effect at the moment the game names it, keeps the wind in step with the tornado's speed,
// and mutes everything while the save's settings say the sound is off. The weightier
// moments also rumble, while the settings let vibration on. Made by the app for
// a run; where it was never made (unit tests of other parts) the calls do nothing.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"

enum class GameSound : int {
  CaptureWhoosh,
  CoinPickup,
  BlockPlaced,
  FishSplash,
  UpgradeBought,
  ButtonTap,
  LevelComplete,
  WindLoop,
};
inline constexpr std::size_t kGameSoundCount = 8;

// The clip and file name (without .wav) of each sound, as the report lists them.
std::string_view GameSoundName(GameSound sound);

class GameAudio final : public engine::EngineService {
 public:
  // Tornado speeds (m/s) the wind maps from: at rest it murmurs, at full speed it howls.
  static constexpr float kWindFullSpeed = 8.0f;
  static constexpr float kWindRestVolume = 0.15f;
  static constexpr float kWindFullVolume = 0.6f;
  static constexpr float kWindRestPitch = 0.8f;
  static constexpr float kWindFullPitch = 1.4f;

  GameAudio();
  ~GameAudio() override;

  // Start an effect now, if sound is on and the service exists.
  static void Play(GameSound sound);
  // The tornado's speed this frame (m/s); the wind plays only in frames that report one.
  static void ReportWindSpeed(float metresPerSecond);

  bool SoundOn() const;
  engine::audio::VoiceHandle WindVoice() const { return wind_; }
  static float WindVolumeFor(float speed);
  static float WindPitchFor(float speed);

  void OnAfterLateUpdate() override;

 private:
  void Start(GameSound sound);
  void OnButtonClicked();

  engine::audio::Mixer& mixer_;
  std::array<std::optional<engine::audio::ClipId>, kGameSoundCount> clips_{};
  engine::audio::VoiceHandle wind_;
  std::optional<float> windSpeed_;
};
