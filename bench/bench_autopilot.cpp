// One headless frame of the first level as `gale sim` steps it, from a fresh save, with and
// without the autopilot playing: once the start window is gone and the lessons are under
// way. With it, the autopilot's own work is timed apart each frame (counter
// `autopilot_us_per_frame`); the frame's time includes it. Without it the tornado stands
// still, so the two frames differ by what the autopilot sets off as well as by its own work.
#include <chrono>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "support/LevelStart.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "save/GameSaver.h"
#include "tools/autopilot/Autopilot.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

void BM_FirstLevelSimFrame(benchmark::State& state) {
  const bool piloted = state.range(0) != 0;
  bench::ScratchData data("autopilot");
  {
    engine::Engine engine;
    if (!bench::LoadStartScene(engine, state)) return;
    // Made apart from the engine's services, so that its own time can be read around it.
    Autopilot pilot;
    const auto frame = [&] {
      if (piloted) pilot.OnInput();
      engine.Step(kStep);
    };
    // Past the start window and into the first lessons, the tornado catching trash. The
    // autopilot taps the start button itself.
    if (piloted) {
      for (int i = 0; i < 1020; ++i) frame();
    } else if (!bench::PressStart(state, frame, 120, 900)) {
      return;
    }
    double pilotSeconds = 0.0;
    for (auto _ : state) {
      if (piloted) {
        const auto begin = std::chrono::steady_clock::now();
        pilot.OnInput();
        pilotSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      }
      engine.Step(kStep);
    }
    state.counters["autopilot_us_per_frame"] = pilotSeconds * 1e6 / static_cast<double>(state.iterations());
    state.counters["steering"] = pilot.Target().has_value() ? 1 : 0;
  }
}
// A fixed count, so both runs cover the same stretch of the level.
BENCHMARK(BM_FirstLevelSimFrame)->ArgName("autopilot")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
