// The sounds of a run through the real gale executable: what the report counts with the
// sound on, and that a save with the sound off keeps the whole run silent.
#include <algorithm>
#include <cmath>
#include <cstdlib>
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
  // A run under SDL's disk driver: the loudest sample it wrote, and how many it wrote.
  std::pair<float, std::size_t> Recorded() {
    const fs::path raw = dir_ / "run.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    const nlohmann::json report = Run();
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");
    EXPECT_EQ(report["audio"]["device"], "disk");
    // The mixer opens its device as mono 32-bit float.
    std::ifstream in(raw, std::ios::binary);
    std::vector<float> samples;
    float v = 0.0f;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    float peak = 0.0f;
    for (float x : samples) peak = std::max(peak, std::abs(x));
    return {peak, samples.size()};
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
  const auto [peak, samples] = Recorded();
  ASSERT_GT(samples, 0u) << "the device wrote nothing";
  EXPECT_GT(peak, 0.05f) << "the captures, coins and wind are heard";
  SoundOff();
  const auto [mutedPeak, mutedSamples] = Recorded();
  ASSERT_GT(mutedSamples, 0u);
  EXPECT_EQ(mutedPeak, 0.0f);
}

}  // namespace
