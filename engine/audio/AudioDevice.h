// The platform's side of the mixer: the output device that pulls mixed sound, and the reader
// that turns a WAV file into the mixer's samples. SDL's audio on the desktop (the pull runs
// on SDL's audio thread), Web Audio in the browser (the pull runs on the page's thread
// between frames). Only Mixer uses it.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::audio {

class AudioDevice {
 public:
  // Fills `frames` mono samples at the rate the device was opened with.
  using Pull = void (*)(void* user, float* out, int frames);

  // Null, with the reason in *error, when no device opens. `headless`: a run no one listens
  // to, which must not take the machine's speakers.
  static std::unique_ptr<AudioDevice> Open(bool headless, int sampleRate, Pull pull, void* user, std::string* error);
  virtual ~AudioDevice() = default;

  virtual std::string DriverName() const = 0;
  // Between Lock and Unlock the pull does not run.
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
};

// Mono float samples at `sampleRate`, or nothing with the reason (naming the file) in *error.
std::optional<std::vector<float>> ReadWavFile(const std::filesystem::path& file, int sampleRate, std::string* error);

}  // namespace engine::audio
