// One headless frame of a real level in play: the first level loaded through the start
// scene with its full HUD (game window, counters, upgrade panel, joystick), 50 world-linked
// progress bars following their targets, 500 running tweens, 30 villagers walking the
// island on the navigation mesh and 100 more fish swimming in five zones that respawn what
// is caught, and the heap allocations of such a steady-state frame; the same with ten
// building sites taking a block each every frame and about 300 blocks in the air.
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "support/LevelStart.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataDirectory.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "save/GameSaver.h"
#include "support/AllocCounter.h"
#include "support/FishSchools.h"
#include "support/ProfileCounters.h"
#include "support/SiteLoad.h"
#include "support/VillagerCrowd.h"
#include "ui/hud/GamescreenUIController.h"
#include "ui/hud/ProgressBar.h"
#include "ui/windows/WindowsController.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

void RunLevelFrame(benchmark::State& state, bench::SiteLoad* sites) {
  bench::ScratchData data("level");
  {
    engine::Engine engine;
    engine.Service<engine::PhysicsWorld>();
    if (!bench::StartFirstLevel(engine, state)) return;

    auto* hud = ToolsAndMechanics::UI::GamescreenUIController::Instance();
    std::vector<ToolsAndMechanics::UI::ProgressBar*> bars;
    for (int i = 0; i < 50; ++i) {
      auto& target = engine::GameObject::Create("Marker" + std::to_string(i));
      target.GetTransform().SetPosition({static_cast<float>(i % 10) * 3.0f - 13.5f, 0.0f, static_cast<float>(i / 10) * 3.0f - 6.0f});
      bars.push_back(hud->AssignBar(&target.GetTransform(), {0.0f, 1.5f, 0.0f}));
      // The targets bob, so every indicator moves each frame.
      engine::Tweens::LocalMove(target.GetTransform(), target.GetTransform().LocalPosition() + glm::vec3(0, 1, 0), 1.0f)
          .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (int i = 0; i < 450; ++i) {
      auto& go = engine::GameObject::Create("Bob");
      go.GetTransform().SetPosition({static_cast<float>(i % 30), 0.0f, static_cast<float>(i / 30)});
      engine::Tweens::LocalMove(go.GetTransform(), go.GetTransform().LocalPosition() + glm::vec3(0, 0.5f, 0),
                                0.5f + 0.01f * static_cast<float>(i % 50))
          .SetLoops(-1, engine::LoopType::Yoyo);
    }
    bench::VillagerCrowd crowd;
    if (!crowd.Spawn(30)) {
      state.SkipWithError("the first level has no navigation mesh for the villagers");
      return;
    }
    if (sites != nullptr && !sites->Build(static_cast<int>(state.max_iterations) + 240 + 200)) {
      state.SkipWithError("no tornado in the first level, or its capacity does not rise");
      return;
    }
    bench::FishSchools fish;
    // Settle: the window's opening, the first layout of every label, the bars' first moves,
    // the fish zones' first stocking and a first round of catches and respawns.
    for (int i = 0; i < 240; ++i) {
      if (sites != nullptr) sites->Feed();
      if (i % 30 == 29) fish.CatchOne();
      engine.Step(kStep);
    }
    std::size_t allocations = 0;
    std::size_t frame = 0;
    for (auto _ : state) {
      // The rig's hand-overs and catches happen between frames and are not timed; what
      // they set off (blocks flying, zones respawning) is.
      state.PauseTiming();
      if (sites != nullptr) sites->Feed();
      // Caught between frames, as the beach takes fish; the zones respawn inside them.
      if (++frame % 30 == 0) fish.CatchOne();
      state.ResumeTiming();
      bench::AllocationScope scope;
      engine.Step(kStep);
      allocations += scope.Count();
    }
    bench::AddProfileCounters(state, [&] {
      if (sites != nullptr) sites->Feed();
      if (++frame % 30 == 0) fish.CatchOne();
      engine.Step(kStep);
    });
    state.counters["fish_swimming"] = fish.Swimming();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    int shown = 0;
    for (auto* bar : bars) shown += bar != nullptr && bar->IsActiveAndEnabled() ? 1 : 0;
    state.counters["indicators"] = shown;
    const auto* windows = ToolsAndMechanics::UserInterfaceManager::WindowsController::Instance();
    state.counters["game_window"] = windows != nullptr && windows->CurrentWindowId() == "Game" ? 1 : 0;
    state.counters["villagers_walking"] = crowd.Walking();
    state.counters["villager_arrivals"] = crowd.Arrivals();
    if (sites != nullptr) {
      state.counters["flying_to_sites"] = sites->FlyingToSites();
      state.counters["in_tornado"] = sites->Captured();
      state.counters["placed"] = sites->Placed();
      state.counters["landed_and_off"] = sites->Retired();
    }
  }
}
void BM_LevelFrameWithHud(benchmark::State& state) { RunLevelFrame(state, nullptr); }
BENCHMARK(BM_LevelFrameWithHud)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameWithSites(benchmark::State& state) {
  bench::SiteLoad sites;
  RunLevelFrame(state, &sites);
}
// A fixed count: every frame uses up ten slots, made before the run.
BENCHMARK(BM_LevelFrameWithSites)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
