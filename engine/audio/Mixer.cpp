/*
 * Plays clips on a fixed array of voices, which game calls start and change while the device's
 * pull mixes them. Both sides touch the voices, so the calls that control a voice hold the
 * device's lock around the change. With a device open, Pull leads to Mix, which moves the voices
 * as it writes sound; without one, OnEndOfFrame moves them through Advance. A handle pairs a
 * voice's slot with a generation, so reusing the slot invalidates older handles.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/Time.h"
#include "engine/platform/RunReport.h"

namespace engine::audio {

Mixer::Mixer() {
  // The callback captures nothing and looks the mixer up when it runs, so it holds no pointer to
  // this object. Without a mixer the section still appears, with a null device and empty counts.
  RunReport::AddContributor("audio", [](nlohmann::json& report) {
    const Mixer* mixer = Engine::Exists() ? Engine::Get().FindService<Mixer>() : nullptr;
    nlohmann::json played = nlohmann::json::object();
    nlohmann::json first = nlohmann::json::object();
    nlohmann::json device = nullptr;
    if (mixer != nullptr) {
      for (const auto& [name, n] : mixer->PlayedCounts()) played[name] = n;
      for (const FirstStart& f : mixer->FirstStarts()) first[f.name] = {{"frame", f.frame}, {"sample", f.sample}};
      if (auto d = mixer->DeviceName()) device = *d;
    }
    report["audio"] = {{"device", device}, {"played", played}, {"first", first}};
  });
}

// The device closes while the voices and clips its pull reads still exist.
Mixer::~Mixer() { CloseDevice(); }

bool Mixer::OpenDevice(bool headless, std::string* error) {
  if (device_ != nullptr) return true;
  device_ = AudioDevice::Open(headless, kSampleRate, &Mixer::Pull, this, error);
  return device_ != nullptr;
}

void Mixer::CloseDevice() { device_.reset(); }

std::optional<std::string> Mixer::DeviceName() const {
  if (device_ == nullptr) return std::nullopt;
  return device_->DriverName();
}

std::optional<ClipId> Mixer::LoadClip(const std::string& name, const std::filesystem::path& file,
                                      std::string* error) {
  if (auto found = FindClip(name)) return found;
  std::optional<std::vector<float>> samples = ReadWavFile(file, kSampleRate, error);
  if (!samples) return std::nullopt;
  // AddClip throws on empty samples; a file without sound is reported as a load error instead.
  if (samples->empty()) {
    if (error) *error = file.string() + ": the file holds no sound";
    return std::nullopt;
  }
  return AddClip(name, std::move(*samples));
}

ClipId Mixer::AddClip(const std::string& name, std::vector<float> samples) {
  // A known name wins over the new samples, which are dropped, and even empty ones do not throw
  // then.
  if (auto found = FindClip(name)) return *found;
  // A looping voice wraps its position with fmod by the clip's length, which has no usable result
  // for 0.
  if (samples.empty()) throw AudioUsageException("Mixer::AddClip: a clip needs at least one sample");
  auto clip = std::make_unique<Clip>();
  clip->name = name;
  clip->samples = std::move(samples);
  Lock();
  clips_.push_back(std::move(clip));
  Unlock();
  // Clips are only ever appended, so an index keeps naming the same clip.
  return ClipId{static_cast<int>(clips_.size()) - 1};
}

std::optional<ClipId> Mixer::FindClip(const std::string& name) const {
  for (std::size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i]->name == name) return ClipId{static_cast<int>(i)};
  return std::nullopt;
}

const Mixer::Clip& Mixer::ClipAt(ClipId clip) const {
  if (clip.index < 0 || clip.index >= static_cast<int>(clips_.size()))
    throw AudioUsageException("Mixer: a clip id this mixer never returned");
  return *clips_[static_cast<std::size_t>(clip.index)];
}

float Mixer::ClipSeconds(ClipId clip) const {
  return static_cast<float>(ClipAt(clip).samples.size()) / static_cast<float>(kSampleRate);
}

VoiceHandle Mixer::Play(ClipId clip, const PlayParams& params) {
  // Resolved before the muted check, so a bad id throws even while muted.
  Clip& c = const_cast<Clip&>(ClipAt(clip));
  if (muted_) return {};
  Lock();
  int chosen = -1;
  for (int i = 0; i < kVoices && chosen < 0; ++i)
    if (!voices_[static_cast<std::size_t>(i)].active) chosen = i;
  if (chosen < 0) {
    // Every voice busy: the oldest one-shot gives way; loops are held on to.
    std::uint64_t oldest = UINT64_MAX;
    for (int i = 0; i < kVoices; ++i) {
      const Voice& v = voices_[static_cast<std::size_t>(i)];
      if (!v.loop && v.startedAt < oldest) {
        oldest = v.startedAt;
        chosen = i;
      }
    }
  }
  VoiceHandle handle;
  // Still negative when every voice is busy with a loop; the caller then gets an invalid handle
  // and the start is not counted.
  if (chosen >= 0) {
    Voice& v = voices_[static_cast<std::size_t>(chosen)];
    v.clip = &c;
    v.position = 0.0;
    v.volume = std::max(0.0f, params.volume);
    v.pitch = params.pitch > 0.0f ? params.pitch : 1.0f;
    v.loop = params.loop;
    v.active = true;
    // Kills handles to the slot's previous sound: a handle with generation 7 no longer matches
    // once this makes it 8.
    ++v.generation;
    v.startedAt = ++starts_;
    handle = VoiceHandle{chosen, v.generation};
    // Only the first start is recorded. After three blocks of 512 samples mixed_ is 1536, which is
    // the sample where the next Mix begins this sound.
    if (c.played++ == 0) {
      c.firstFrame = Time::FrameCount();
      c.firstSample = mixed_;
    }
  }
  Unlock();
  return handle;
}

// Callers hold the lock, as the result points into voices_. Stopping leaves the generation alone,
// so the active flag is tested as well.
Mixer::Voice* Mixer::Live(VoiceHandle voice) {
  if (voice.index < 0 || voice.index >= kVoices) return nullptr;
  Voice& v = voices_[static_cast<std::size_t>(voice.index)];
  return v.active && v.generation == voice.generation ? &v : nullptr;
}

const Mixer::Voice* Mixer::Live(VoiceHandle voice) const { return const_cast<Mixer*>(this)->Live(voice); }

void Mixer::Stop(VoiceHandle voice) {
  Lock();
  if (Voice* v = Live(voice)) v->active = false;
  Unlock();
}

void Mixer::SetVolume(VoiceHandle voice, float volume) {
  Lock();
  if (Voice* v = Live(voice)) v->volume = std::max(0.0f, volume);
  Unlock();
}

void Mixer::SetPitch(VoiceHandle voice, float pitch) {
  Lock();
  // A pitch of 0 or less is ignored and the old one stays, unlike in Play, which falls back to 1.
  // A negative step would carry the position below the first sample.
  if (Voice* v = Live(voice); v != nullptr && pitch > 0.0f) v->pitch = pitch;
  Unlock();
}

bool Mixer::IsPlaying(VoiceHandle voice) const {
  Lock();
  const bool playing = Live(voice) != nullptr;
  Unlock();
  return playing;
}

int Mixer::PlayingCount() const {
  Lock();
  const int n = static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
  Unlock();
  return n;
}

void Mixer::SetMuted(bool muted) {
  if (muted == muted_) return;
  Lock();
  muted_ = muted;
  // Voices are ended, not paused, so unmuting brings none of them back.
  if (muted)
    for (Voice& v : voices_) v.active = false;
  Unlock();
}

std::vector<std::pair<std::string, int>> Mixer::PlayedCounts() const {
  std::vector<std::pair<std::string, int>> out;
  for (const auto& c : clips_) out.emplace_back(c->name, c->played);
  return out;
}

std::vector<Mixer::FirstStart> Mixer::FirstStarts() const {
  std::vector<FirstStart> out;
  Lock();
  for (const auto& c : clips_)
    if (c->firstFrame >= 0) out.push_back(FirstStart{c->name, c->firstFrame, c->firstSample});
  Unlock();
  return out;
}

std::uint64_t Mixer::MixedSamples() const {
  Lock();
  const std::uint64_t n = mixed_;
  Unlock();
  return n;
}

// Runs on the device's thread, under its lock: no allocation, no waiting.
void Mixer::Mix(std::span<float> out) {
  // Counts the whole block even if no voice sounds, so the total is a position in the output.
  mixed_ += out.size();
  std::fill(out.begin(), out.end(), 0.0f);
  for (Voice& v : voices_) {
    if (!v.active) continue;
    const std::vector<float>& s = v.clip->samples;
    const double length = static_cast<double>(s.size());
    for (float& o : out) {
      if (v.position >= length) {
        if (!v.loop) {
          v.active = false;
          break;
        }
        // fmod keeps the fraction and copes with steps longer than the clip: with length 100,
        // position 100.5 becomes 0.5.
        v.position = std::fmod(v.position, length);
      }
      const auto i = static_cast<std::size_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(i));
      // The sample after the last is the first again for a loop, silence for a one-shot.
      const float next = i + 1 < s.size() ? s[i + 1] : (v.loop ? s[0] : 0.0f);
      // Linear interpolation: position 2.25 between samples 0.4 and 0.8 gives 0.4 + 0.4 * 0.25 =
      // 0.5.
      o += (s[i] + (next - s[i]) * frac) * v.volume;
      v.position += v.pitch;
    }
  }
  // Clamped after all voices are summed, so 0.7 + 0.6 comes out as 1.
  for (float& o : out) o = std::clamp(o, -1.0f, 1.0f);
}

void Mixer::Advance(double seconds) {
  if (seconds <= 0.0) return;
  for (Voice& v : voices_) {
    if (!v.active) continue;
    // Half a second at pitch 2 moves 44100 samples. mixed_ stays put, since nothing is written.
    v.position += seconds * kSampleRate * v.pitch;
    const double length = static_cast<double>(v.clip->samples.size());
    if (v.position < length) continue;
    if (v.loop)
      v.position = std::fmod(v.position, length);
    else
      v.active = false;
  }
}

void Mixer::OnEndOfFrame() {
  // An open device already moves the voices in Mix; advancing here too would move them twice.
  if (device_ == nullptr) Advance(Time::UnscaledDeltaTime());
}

void Mixer::Pull(void* self, float* out, int frames) {
  static_cast<Mixer*>(self)->Mix(std::span<float>(out, static_cast<std::size_t>(frames)));
}

void Mixer::Lock() const {
  // Without a device no pull runs, so there is nothing to lock out.
  if (device_ != nullptr) device_->Lock();
}

void Mixer::Unlock() const {
  if (device_ != nullptr) device_->Unlock();
}

}  // namespace engine::audio
