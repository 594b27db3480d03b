// The one sound mixer: clips loaded once as mono float samples at the mixer's rate, a fixed
// set of voices that play them with a volume, a pitch and an optional loop, and the
// platform's audio device pulling the mix from its own thread. Without an open device the
// voices still start and end (and are counted) but nothing is mixed, so unit tests and
// tools run silent and need no audio subsystem.
//
// A voice handle that outlived its voice is dead: every call on it does nothing and
// IsPlaying answers false.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"

namespace engine::audio {

// A clip id no LoadClip returned.
class AudioUsageException : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

struct ClipId {
  int index = -1;
  bool Valid() const { return index >= 0; }
};

struct VoiceHandle {
  int index = -1;
  std::uint32_t generation = 0;
  bool Valid() const { return index >= 0; }
};

struct PlayParams {
  float volume = 1.0f;  // linear gain, >= 0
  float pitch = 1.0f;   // playback rate, > 0 (2 = an octave up and twice as fast)
  bool loop = false;
};

class Mixer final : public EngineService {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kVoices = 16;

  Mixer();
  ~Mixer() override;

  // Opens the platform's device. In a headless run the dummy driver stands in unless
  // SDL_AUDIODRIVER names another (the disk driver records a run). False, with the reason in
  // *error, when no device opens; the mixer then stays silent.
  bool OpenDevice(bool headless, std::string* error = nullptr);
  void CloseDevice();
  // The driver of the open device, or nothing.
  std::optional<std::string> DeviceName() const;

  // Decodes a WAV file to the mixer's format. Nothing on a missing or broken file, with the
  // reason in *error. Loading a name again returns the clip loaded first.
  std::optional<ClipId> LoadClip(const std::string& name, const std::filesystem::path& file,
                                 std::string* error = nullptr);
  // Adds samples already at the mixer's rate (generated sounds, tests).
  ClipId AddClip(const std::string& name, std::vector<float> samples);
  std::optional<ClipId> FindClip(const std::string& name) const;
  float ClipSeconds(ClipId clip) const;

  // Starts the clip on a free voice (or the oldest one-shot when all are busy). While muted
  // nothing starts and an invalid handle comes back.
  VoiceHandle Play(ClipId clip, const PlayParams& params = {});
  void Stop(VoiceHandle voice);
  void SetVolume(VoiceHandle voice, float volume);
  void SetPitch(VoiceHandle voice, float pitch);
  bool IsPlaying(VoiceHandle voice) const;
  int PlayingCount() const;

  // Muting stops every voice and keeps new ones from starting.
  void SetMuted(bool muted);
  bool Muted() const { return muted_; }

  // How often each clip started, by clip name, in load order.
  std::vector<std::pair<std::string, int>> PlayedCounts() const;
  // When each clip that has played first started: the frame, and the sample of the mix at
  // which its sound begins (what the device wrote before it), in load order.
  struct FirstStart {
    std::string name;
    std::int64_t frame = 0;
    std::uint64_t sample = 0;
  };
  std::vector<FirstStart> FirstStarts() const;
  // Samples mixed since the mixer was made.
  std::uint64_t MixedSamples() const;

  // Mixes frames of mono sound into out, advancing the voices; what the device's thread
  // calls, and what runs the voices forward when no device is open.
  void Mix(std::span<float> out);

  // Runs the voices forward by the frame's time when no device does it.
  void OnEndOfFrame() override;
  void Advance(double seconds);

 private:
  struct Clip {
    std::string name;
    std::vector<float> samples;
    int played = 0;
    std::int64_t firstFrame = -1;
    std::uint64_t firstSample = 0;
  };
  struct Voice {
    const Clip* clip = nullptr;
    double position = 0.0;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool active = false;
    std::uint32_t generation = 0;
    std::uint64_t startedAt = 0;
  };

  static void Pull(void* self, float* out, int frames);
  const Clip& ClipAt(ClipId clip) const;
  Voice* Live(VoiceHandle voice);
  const Voice* Live(VoiceHandle voice) const;
  void Lock() const;
  void Unlock() const;

  // Clips are kept by pointer so a voice's clip stays put when more are loaded.
  std::vector<std::unique_ptr<Clip>> clips_;
  std::array<Voice, kVoices> voices_{};
  std::uint64_t starts_ = 0;
  std::uint64_t mixed_ = 0;  // samples mixed, under the device's lock
  bool muted_ = false;
  std::unique_ptr<AudioDevice> device_;
};

}  // namespace engine::audio
