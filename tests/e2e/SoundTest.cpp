// The sounds of a run through the real gale executable: what the report counts with the
// sound on, and that a save with the sound off keeps the whole run silent.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <fstream>
#include <vector>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "E2eSupport.h"

namespace {

namespace fs = std::filesystem;
using e2e::ScratchTest;

const fs::path kScene = fs::path(GALE_SOURCE_DIR) / "assets/scenes/tests/CaptureLoop.scene.json";
constexpr const char* kRun = " --autopilot --frames 3600";

class SoundTest : public ScratchTest {
 protected:
  SoundTest() : ScratchTest("gale-sound-") {}
  nlohmann::json Run() { return Sim("--scene " + kScene.string() + kRun); }
  fs::path SaveFile() const { return Data() / "Prog" / "SData.json"; }
  void SoundOff() {
    nlohmann::json save;
    {
      std::ifstream in(SaveFile());
      save = nlohmann::json::parse(in);
    }
    save["settings"]["isSoundOn"] = false;
    std::ofstream(SaveFile()) << save.dump();
  }
  // A run under SDL's disk driver: what it wrote, and the run's report.
  struct Recording {
    std::vector<float> samples;
    nlohmann::json report;
    float Peak() const {
      float peak = 0.0f;
      for (float x : samples) peak = std::max(peak, std::abs(x));
      return peak;
    }
    // The loudness (root mean square) of the samples from `from` on, `count` of them.
    float Loudness(std::size_t from, std::size_t count) const {
      double sum = 0.0;
      std::size_t n = 0;
      for (std::size_t i = from; i < std::min(samples.size(), from + count); ++i, ++n) sum += samples[i] * samples[i];
      return n > 0 ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
    }
  };
  Recording Recorded() {
    const fs::path raw = dir_ / "run.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    Recording r;
    r.report = Run();
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    EXPECT_EQ(r.report["audio"]["device"], "disk");
    // The mixer opens its device as mono 32-bit float.
    std::ifstream in(raw, std::ios::binary);
    float v = 0.0f;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) r.samples.push_back(v);
    return r;
  }
};

TEST_F(SoundTest, AnAutopilotRunPlaysTheCaptureAndCoinSoundsOnTheDummyDevice) {
  const nlohmann::json report = Run();
  ASSERT_TRUE(report.contains("audio")) << report.dump();
  const nlohmann::json& audio = report["audio"];
  // The environment may name another driver (the disk driver records a run).
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  EXPECT_EQ(audio["device"], driver != nullptr ? driver : "dummy");
  EXPECT_GT(audio["played"]["capture_whoosh"].get<int>(), 0) << audio.dump();
  EXPECT_GT(audio["played"]["coin_pickup"].get<int>(), 0) << audio.dump();
  EXPECT_EQ(audio["played"]["wind_loop"].get<int>(), 1) << "one loop follows the tornado the whole run";
  EXPECT_EQ(audio["played"].size(), 8u) << "every sound is listed, played or not";
}

TEST_F(SoundTest, WithTheSoundOffInTheSaveTheSameRunPlaysNothing) {
  Run();
  SoundOff();

  const nlohmann::json report = Run();
  for (const auto& [name, n] : report["audio"]["played"].items()) EXPECT_EQ(n.get<int>(), 0) << name;
  std::ifstream in(SaveFile());
  EXPECT_FALSE(nlohmann::json::parse(in)["settings"]["isSoundOn"].get<bool>()) << "the run keeps the setting";
}

TEST_F(SoundTest, TheDiskDriverRecordsSoundFromARunAndSilenceFromAMutedOne) {
  const Recording heard = Recorded();
  ASSERT_GT(heard.samples.size(), 0u) << "the device wrote nothing";
  EXPECT_GT(heard.Peak(), 0.05f) << "the captures, coins and wind are heard";
  SoundOff();
  const Recording muted = Recorded();
  ASSERT_GT(muted.samples.size(), 0u);
  EXPECT_EQ(muted.Peak(), 0.0f);
}

// The game's own sound: the committed WAV (mono, 16-bit, at the mixer's rate).
std::vector<float> Clip(const std::string& name) {
  std::ifstream in(fs::path(GALE_SOURCE_DIR) / "assets/sounds" / (name + ".wav"), std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> samples;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    std::uint32_t size = 0;
    std::memcpy(&size, &bytes[at + 4], 4);
    if (std::string(&bytes[at], 4) == "data") {
      for (std::size_t i = at + 8; i + 2 <= std::min(bytes.size(), at + 8 + size); i += 2) {
        std::int16_t v = 0;
        std::memcpy(&v, &bytes[i], 2);
        samples.push_back(static_cast<float>(v) / 32768.0f);
      }
      break;
    }
    at += 8 + size + (size & 1u);
  }
  return samples;
}

// How much of the recording from `at` on is the clip: 1 when it is the clip alone (at any
// volume), near 0 when the clip is not there.
float Likeness(const std::vector<float>& recording, std::size_t at, const std::vector<float>& clip, std::size_t n) {
  double both = 0.0, rec = 0.0, own = 0.0;
  for (std::size_t i = 0; i < n && at + i < recording.size() && i < clip.size(); ++i) {
    both += recording[at + i] * clip[i];
    rec += recording[at + i] * recording[at + i];
    own += clip[i] * clip[i];
  }
  return rec > 0.0 && own > 0.0 ? static_cast<float>(both / std::sqrt(rec * own)) : 0.0f;
}

// The device writes in wall-clock time, not the run's, and a fast run's sounds crowd
// together: where a sound lies in the recording is the mix's sample count when it started,
// which the report gives for each first start; the recording there holds that very sound.
TEST_F(SoundTest, TheRecordingHasTheFirstCaptureAndTheFirstCoinWhereTheyStarted) {
  const Recording heard = Recorded();
  constexpr std::size_t kWindow = 44100 / 5;  // 0.2 s
  for (const char* sound : {"capture_whoosh", "coin_pickup"}) {
    SCOPED_TRACE(sound);
    const std::vector<float> clip = Clip(sound);
    ASSERT_GT(clip.size(), kWindow);
    const nlohmann::json& first = heard.report["audio"]["first"];
    ASSERT_TRUE(first.contains(sound)) << first.dump();
    const auto at = first[sound]["sample"].get<std::size_t>();
    ASSERT_LT(at + kWindow, heard.samples.size()) << "the recording ends before the sound";
    EXPECT_GT(heard.Loudness(at, kWindow), 0.02f) << "sound where it started";
    // The clip lines up at its start and nowhere near it, though other sounds and the wind
    // play over it.
    const float there = Likeness(heard.samples, at, clip, kWindow);
    EXPECT_GT(there, 0.1f);
    for (int lag : {-4410, -441, -100, 100, 441, 4410}) {
      const std::size_t shifted = static_cast<std::size_t>(std::max(0L, static_cast<long>(at) + lag));
      EXPECT_GT(there, Likeness(heard.samples, shifted, clip, kWindow) + 0.08f) << "shifted by " << lag << " samples";
    }
  }
}

}  // namespace
