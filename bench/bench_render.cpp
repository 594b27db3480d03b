// Steady frames of the first level in play, drawn through the offscreen target that the
// window and `gale shot` share, at a phone's portrait size and at 720p: the whole frame
// (simulation, world, UI) after a warm-up, with the draw calls and triangles it sent.
// Needs a GL context (SDL's offscreen driver without a display); skipped without one.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/ProcessMemory.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderService.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

engine::GameObject* FindActiveButton(const std::string& name) {
  for (engine::ui::Button* b : engine::FindObjectsByType<engine::ui::Button>())
    if (b->GetGameObject().Name() == name) return &b->GetGameObject();
  return nullptr;
}

void BM_LevelFrameDrawn(benchmark::State& state) {
  const glm::ivec2 size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  engine::Log::SetConsole(getenv("GALE_BENCH_LOG") != nullptr);
  engine::Window::UseOffscreenDriverWithoutDisplay();
  engine::WindowOptions options;
  options.size = size;
  options.visible = false;
  options.vsync = false;
  std::string error;
  const auto window = engine::Window::Open(options, &error);
  if (window == nullptr) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return;
  }
  engine::Screen::SetSizeForPlatform(size);
  const auto dataDir = std::filesystem::temp_directory_path() / ("gale-bench-render-" + std::to_string(::getpid()));
  engine::DataDirectory::SetOverride(dataDir);
  {
    engine::Engine engine;
    engine.Service<engine::PhysicsWorld>();
    auto& pipeline = engine.Service<engine::RenderPipeline>();
    auto& scenes = engine.Service<engine::SceneManager>();
    if (!scenes.LoadScene(scenes.BuildList().front())) {
      state.SkipWithError("the start scene did not load");
      return;
    }
    // The start window opens on real time: step until its button is there.
    engine::GameObject* start = nullptr;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (start == nullptr && std::chrono::steady_clock::now() < giveUp) {
      engine.Step(kStep);
      start = FindActiveButton("StartGameButton");
    }
    if (start == nullptr) {
      state.SkipWithError("no start button in the first level");
      return;
    }
    engine::ui::EventSystem::Current().Click(*start);
    // Warm-up: programs compiled, meshes uploaded, the game window open, labels laid out.
    for (int i = 0; i < 120; ++i) engine.Step(kStep);
    for (auto _ : state) engine.Step(kStep);
    const auto& stats = engine.Service<engine::RenderService>().LastFrame();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["items"] = stats.drawn;
    state.counters["drawn"] = pipeline.HasFrame() ? 1 : 0;
    state.counters["peak_rss_mib"] = engine::ProcessMemory::PeakResidentMiB();
  }
  std::filesystem::remove_all(dataDir);
  engine::Screen::SetSizeForPlatform({engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight});
}

}  // namespace

BENCHMARK(BM_LevelFrameDrawn)->Args({540, 960})->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
