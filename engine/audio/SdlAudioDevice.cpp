// The desktop's audio: an SDL device whose callback pulls the mix on SDL's audio thread, and
// SDL's WAV reader and converter.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <SDL.h>

#include "engine/audio/AudioDevice.h"

namespace engine::audio {
namespace {

// Owns one SDL output device and, if it had to start it, SDL's audio subsystem. The callback
// receives this object's address, so the object must stay where it is while the device is open.
class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice(Pull pull, void* user) : pull_(pull), user_(user) {}
  ~SdlAudioDevice() override {
    // The device goes before the subsystem it belongs to. Both tests let this run after an Open
    // that failed halfway.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open(bool headless, int sampleRate, std::string* error) {
    // The final 0 keeps a value already set in the environment. This has to precede the
    // subsystem's start, which is when SDL picks its driver.
    if (headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return false;
      }
      // Set only when the subsystem was started here, so one that was already running is left
      // alone at the end.
      ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    // 512 frames at 44100 Hz is about 11.6 ms of sound per callback.
    want.samples = 512;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes, so the mixer sees one format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
      if (error) *error = SDL_GetError();
      return false;
    }
    // SDL opens devices paused; the callback starts running with this call.
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  std::string DriverName() const override {
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver != nullptr ? driver : "unknown";
  }
  void Lock() override { SDL_LockAudioDevice(device_); }
  void Unlock() override { SDL_UnlockAudioDevice(device_); }

 private:
  static void Callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // SDL counts bytes. With one float per mono frame, 2048 bytes are 512 frames.
    device->pull_(device->user_, reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
  }

  Pull pull_;
  void* user_;
  SDL_AudioDeviceID device_ = 0;
  bool ownsSubsystem_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(bool headless, int sampleRate, Pull pull, void* user,
                                               std::string* error) {
  auto device = std::make_unique<SdlAudioDevice>(pull, user);
  // On failure the unique_ptr destroys the half-opened object, which releases whatever it had
  // acquired.
  if (!device->Open(headless, sampleRate, error)) return nullptr;
  return device;
}

std::optional<std::vector<float>> ReadWavFile(const std::filesystem::path& file, int sampleRate, std::string* error) {
  SDL_AudioSpec wav{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(file.string().c_str(), &wav, &buffer, &length) == nullptr) {
    if (error) *error = file.string() + ": " + SDL_GetError();
    return std::nullopt;
  }
  SDL_AudioCVT cvt{};
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 1, sampleRate) < 0) {
    if (error) *error = file.string() + ": " + SDL_GetError();
    SDL_FreeWAV(buffer);
    return std::nullopt;
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate size, len_mult
  // times the input.
  std::vector<Uint8> work(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
  std::memcpy(work.data(), buffer, length);
  // Freed as soon as it is copied, so the error return below has nothing left to release.
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
    if (error) *error = file.string() + ": " + SDL_GetError();
    return std::nullopt;
  }
  // len_cvt holds the converted size only if a conversion ran; otherwise the input was already in
  // the wanted format.
  const int bytes = cvt.needed != 0 ? cvt.len_cvt : static_cast<int>(length);
  // The division drops an incomplete float at the end: 1002 bytes give 250 samples.
  std::vector<float> samples(static_cast<std::size_t>(bytes) / sizeof(float));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
  return samples;
}

}  // namespace engine::audio
