/*
 * Loads one clip per GameSound and plays them in two ways. Effects start at once, through the
 * static Play or a button click, and their voices are not kept. The wind is one looping voice
 * steered each frame: ReportWindSpeed leaves a speed, and OnAfterLateUpdate consumes it to start,
 * adjust or stop the loop. A report has to arrive before that call to count for the same frame.
 */
#include "game/audio/GameAudio.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/ui/Button.h"
#include "save/GameSaver.h"

namespace {

// Indexed by the GameSound value, so the order must match the enum.
constexpr std::array<std::string_view, kGameSoundCount> kNames = {
    "capture_whoosh", "coin_pickup", "block_placed", "fish_splash",
    "upgrade_bought", "button_tap",  "level_complete", "wind_loop"};

// Effects stay below full scale so a few at once do not clip against the wind.
constexpr float kEffectVolume = 0.7f;

// Share of full wind speed, held to 0 to 1: 4 m/s gives 0.5, 12 gives 1 and a negative speed gives
// 0.
float SpeedShare(float speed) { return std::clamp(speed / GameAudio::kWindFullSpeed, 0.0f, 1.0f); }

}  // namespace

std::string_view GameSoundName(GameSound sound) { return kNames[static_cast<std::size_t>(sound)]; }

GameAudio::GameAudio() : mixer_(engine::Engine::Get().Service<engine::audio::Mixer>()) {
  const auto dir = engine::Engine::Get().Service<engine::AssetDatabase>().Root() / "sounds";
  for (std::size_t i = 0; i < kGameSoundCount; ++i) {
    std::string error;
    const std::string name(kNames[i]);
    clips_[i] = mixer_.LoadClip(name, dir / (name + ".wav"), &error);
    // A missing sound leaves only that sound silent; the game plays on.
    if (!clips_[i]) engine::Log::Warning("sound '{}' is not loaded and stays silent: {}", name, error);
  }
  engine::ui::Button::onAnyClick.AddListener(this, &GameAudio::OnButtonClicked);
}

GameAudio::~GameAudio() { engine::ui::Button::onAnyClick.RemoveListener(this, &GameAudio::OnButtonClicked); }

void GameAudio::Play(GameSound sound) {
  if (!engine::Engine::Exists()) return;
  if (GameAudio* audio = engine::Engine::Get().FindService<GameAudio>()) audio->Start(sound);
}

void GameAudio::ReportWindSpeed(float metresPerSecond) {
  if (!engine::Engine::Exists()) return;
  if (GameAudio* audio = engine::Engine::Get().FindService<GameAudio>()) audio->windSpeed_ = metresPerSecond;
}

bool GameAudio::SoundOn() const { return GameSaver::Save().settings.isSoundOn; }

// Linear between rest and full: at 4 m/s, 0.15 + 0.45 * 0.5 = 0.375.
float GameAudio::WindVolumeFor(float speed) {
  return kWindRestVolume + (kWindFullVolume - kWindRestVolume) * SpeedShare(speed);
}

float GameAudio::WindPitchFor(float speed) {
  return kWindRestPitch + (kWindFullPitch - kWindRestPitch) * SpeedShare(speed);
}

void GameAudio::Start(GameSound sound) {
  // Read again here so that an effect obeys a setting changed since the last OnAfterLateUpdate.
  mixer_.SetMuted(!SoundOn());
  const auto& clip = clips_[static_cast<std::size_t>(sound)];
  if (clip) mixer_.Play(*clip, {kEffectVolume, 1.0f, false});
  // The moments worth feeling: rare and final ones; a buzz per capture would numb the hand.
  const bool felt = sound == GameSound::BlockPlaced || sound == GameSound::UpgradeBought ||
                    sound == GameSound::LevelComplete;
  // Vibration has its own setting, so these moments still rumble with the sound off or the clip
  // missing.
  if (felt && GameSaver::Save().settings.isVibrationOn)
    engine::Engine::Get().Service<engine::Haptics>().Pulse(sound == GameSound::LevelComplete ? 0.8f : 0.4f,
                                                          sound == GameSound::LevelComplete ? 400u : 80u);
}

void GameAudio::OnButtonClicked() { Start(GameSound::ButtonTap); }

void GameAudio::OnAfterLateUpdate() {
  mixer_.SetMuted(!SoundOn());
  const auto& clip = clips_[static_cast<std::size_t>(GameSound::WindLoop)];
  // No report, no clip or mute ends the loop; clearing the handle makes the next report start a
  // fresh voice.
  if (!windSpeed_ || !clip || mixer_.Muted()) {
    mixer_.Stop(wind_);
    wind_ = {};
    windSpeed_.reset();
    return;
  }
  const float speed = *windSpeed_;
  // Used up each frame, so the wind stops on the first frame without a new report.
  windSpeed_.reset();
  if (!mixer_.IsPlaying(wind_)) {
    wind_ = mixer_.Play(*clip, {WindVolumeFor(speed), WindPitchFor(speed), true});
    return;
  }
  mixer_.SetVolume(wind_, WindVolumeFor(speed));
  mixer_.SetPitch(wind_, WindPitchFor(speed));
}
