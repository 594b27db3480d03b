// One headless frame of the first level in play with every particle effect at full rate
// (a splash, a sparkle and a puff of dust fired every frame, the win's confetti streaming)
// and eight sounds playing through the game's sound service, and the heap allocations of
// such a frame. The budget is 0.5 ms with none: the pools are sized when the run starts.
#include <array>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "support/LevelStart.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataDirectory.h"
#include "engine/render/ParticleCounts.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/GameAudio.h"
#include "game/effects/GameEffects.h"
#include "save/GameSaver.h"
#include "support/AllocCounter.h"
#include "support/ProfileCounters.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

void BM_LevelFrameWithEveryEffectAndEightSounds(benchmark::State& state) {
  bench::ScratchData data("effects");
  {
    engine::Engine engine;
    engine.Service<engine::PhysicsWorld>();
    if (!bench::LoadStartScene(engine, state)) return;
    auto& mixer = engine.Service<engine::audio::Mixer>();
    engine.Service<GameAudio>();
    engine.Service<engine::ParticleCounts>();
    auto& effects = engine.Service<GameEffects>();
    if (!bench::PressStart(state, [&engine] { engine.Step(kStep); }, 120, 120)) return;
    for (std::size_t i = 0; i < kGameEffectCount; ++i)
      if (effects.Emitter(static_cast<GameEffect>(i)) == nullptr) {
        state.SkipWithError("an effect has no emitter");
        return;
      }
    GameEffects::StartConfetti();
    // Eight at once, as a busy moment of the game has them; the wind is one of them.
    constexpr std::array<GameSound, 7> kBurst = {GameSound::CaptureWhoosh, GameSound::CoinPickup,
                                                 GameSound::BlockPlaced,   GameSound::FishSplash,
                                                 GameSound::UpgradeBought, GameSound::ButtonTap,
                                                 GameSound::LevelComplete};
    std::size_t frame = 0;
    const bool withEffects = (state.range(0) & 1) != 0;
    const bool withSounds = (state.range(0) & 2) != 0;
    if (!withEffects) GameEffects::StopConfetti();
    const auto fire = [&] {
      const float x = static_cast<float>(frame % 20) - 10.0f;
      if (withEffects) {
        GameEffects::Play(GameEffect::FishSplash, {x, 0.0f, 6.0f});
        GameEffects::Play(GameEffect::GoldSparkle, {x, 1.0f, 0.0f});
        GameEffects::Play(GameEffect::BlockDust, {x, 0.0f, -6.0f});
      }
      if (withSounds) {
        GameAudio::ReportWindSpeed(4.0f);
        // One start every four frames, each sound again after 28: with the wind, about eight
        // at once (the report's voices).
        if (frame % 4 == 0) GameAudio::Play(kBurst[(frame / 4) % kBurst.size()]);
      }
      ++frame;
    };
    // Settle: every pool full and recycling, every voice started.
    for (int i = 0; i < 360; ++i) {
      fire();
      engine.Step(kStep);
    }
    std::size_t allocations = 0;
    for (auto _ : state) {
      bench::AllocationScope scope;
      fire();
      engine.Step(kStep);
      allocations += scope.Count();
    }
    bench::AddProfileCounters(state, [&] {
      fire();
      engine.Step(kStep);
    });
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    int particles = 0;
    for (std::size_t i = 0; i < kGameEffectCount; ++i)
      particles += effects.Emitter(static_cast<GameEffect>(i))->AliveCount();
    state.counters["particles"] = particles;
    state.counters["voices"] = mixer.PlayingCount();
  }
}
// 3: effects and sounds; 1 and 2 each alone, 0 the level frame without either.
BENCHMARK(BM_LevelFrameWithEveryEffectAndEightSounds)->Arg(3)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
