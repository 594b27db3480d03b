// The mixer's work for 10 ms of sound (441 frames at 44.1 kHz, the device's thread does it
// in blocks of this order) with eight sounds playing: the committed effects and the wind
// loop at assorted pitches, as a busy moment of the game has them. The budget is 0.2 ms of
// work per 10 ms of sound, with no heap allocation.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/scene/AssetDatabase.h"
#include "support/AllocCounter.h"

namespace {

constexpr std::size_t kTenMs = engine::audio::Mixer::kSampleRate / 100;

void BM_MixTenMsOfEightSounds(benchmark::State& state) {
  engine::Engine engine;
  auto& mixer = engine.Service<engine::audio::Mixer>();
  const auto dir = engine.Service<engine::AssetDatabase>().Root() / "sounds";
  const std::array<const char*, 8> names = {"wind_loop",      "capture_whoosh", "coin_pickup",  "block_placed",
                                            "fish_splash",    "upgrade_bought", "button_tap",   "level_complete"};
  std::array<engine::audio::ClipId, 8> clips{};
  for (std::size_t i = 0; i < names.size(); ++i) {
    auto clip = mixer.LoadClip(names[i], dir / (std::string(names[i]) + ".wav"));
    if (!clip) {
      state.SkipWithError("a committed sound does not load");
      return;
    }
    clips[i] = *clip;
  }
  // Every voice loops so eight stay busy however long the benchmark runs.
  for (std::size_t i = 0; i < clips.size(); ++i)
    mixer.Play(clips[i], {0.5f, 0.8f + 0.1f * static_cast<float>(i), true});
  std::array<float, kTenMs> out{};
  bench::TimeFramesCountingAllocations(state, [&] {
    mixer.Mix(out);
    benchmark::DoNotOptimize(out.data());
  }, "allocs");
  state.counters["voices"] = mixer.PlayingCount();
}
BENCHMARK(BM_MixTenMsOfEightSounds)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
