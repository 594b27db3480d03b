// The durable save write and what it costs a frame. SaveChanged() goes through the game's
// real path into a temporary data directory on the disk: the record serialised (and
// scrambled in a release build), a temporary file written and synced, renamed over the
// save, the directory synced. The pickup frame is a frame of the first level in play in
// which a gold coin is caught, so its payout is written through before the frame ends;
// the same level's frame without a pickup is the baseline. Medians over repetitions, and
// the median and 99th percentile of single calls.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "support/LevelStart.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/SceneContexts.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataDirectory.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/pickables/Pickable.h"
#include "game/tornado/Hurricane.h"
#include "save/GameSaver.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 1.0f / 60.0f;

// A data directory of its own for one benchmark, removed afterwards.

// Single-call times in milliseconds, summarised as counters.
class CallTimes {
 public:
  void Add(Clock::duration d) { ms_.push_back(std::chrono::duration<double, std::milli>(d).count()); }
  void Report(benchmark::State& state) {
    if (ms_.empty()) return;
    std::sort(ms_.begin(), ms_.end());
    state.counters["call_p50_ms"] = ms_[ms_.size() / 2];
    state.counters["call_p99_ms"] = ms_[std::min(ms_.size() - 1, ms_.size() * 99 / 100)];
  }

 private:
  std::vector<double> ms_;
};

// What a player has after a few levels: resources, tutorials, completed objects.
void FillRecord(SaveGame& save) {
  save.resources["Gold"] = 1250;
  save.resources["Force"] = 3;
  save.resources["Capacity"] = 2;
  save.resources["Income"] = 2;
  save.completedTutorials = {"Move", "Catch", "Build", "Upgrade", "Fish"};
  save.LevelData.LevelIndex = 4;
  for (int i = 0; i < 10; ++i) save.LevelData.completedObjects.push_back("Level5/Site_" + std::to_string(i));
}

void BM_SaveChanged(benchmark::State& state) {
  bench::ScratchData data("save");
  FillRecord(GameSaver::Save());
  CallTimes times;
  int gold = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    GameSaver::Save().SetResourceValue("Gold", ++gold);  // writes the whole record, durably
    times.Add(Clock::now() - start);
  }
  times.Report(state);
  state.counters["bytes"] = static_cast<double>(fs::file_size(GameSaver::Settings().SavePath()));
}
BENCHMARK(BM_SaveChanged)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The first level in play, its tornado.
Hurricane* StartFirstLevel(engine::Engine& engine, benchmark::State& state) {
  engine.Service<engine::PhysicsWorld>();
  if (!bench::StartFirstLevel(engine, state, 240)) return nullptr;
  Hurricane* hurricane = engine::FindFirstObjectByType<Hurricane>();
  if (hurricane == nullptr) state.SkipWithError("no tornado in the first level");
  return hurricane;
}

// pickup: whether each measured frame catches a coin. Between measured frames half a second
// of unmeasured ones lets earlier coins finish their rise, so the tornado never fills up.
void LevelFrame(benchmark::State& state, bool pickup) {
  bench::ScratchData data(pickup ? "pickup" : "frame");
  engine::Engine engine;
  Hurricane* hurricane = StartFirstLevel(engine, state);
  if (hurricane == nullptr) return;
  const engine::GameObject& coinTemplate =
      engine.Service<engine::AssetDatabase>().LoadPrefab("prefabs/level/Coin.prefab.json");
  // The level starts the tornado on its brick stack, which fills it: the coins need its room,
  // so it moves to open sand and lets go of its load first.
  hurricane->GetTransform().SetPosition({-8.0f, 0.0f, -2.0f});
  const std::vector<engine::Ref<Pickable>> load = hurricane->PickedObjects();
  for (const engine::Ref<Pickable>& ref : load) {
    if (Pickable* p = ref.Get()) {
      hurricane->RemovePickable(*p);
      engine::Destroy(p->GetGameObject());
    }
  }
  for (int i = 0; i < 60; ++i) engine.Step(kStep);
  if (hurricane->CapacityUsed() != 0) {
    state.SkipWithError("the tornado took something on the open sand");
    return;
  }
  const glm::vec3 near = hurricane->GetTransform().Position() + glm::vec3(1.0f, 0.5f, 0.0f);
  CallTimes times;
  int refused = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 30; ++i) engine.Step(kStep);
    Pickable* coin = nullptr;
    if (pickup) {
      engine::GameObject& go = engine::InstantiateWithInjection(coinTemplate);
      go.GetTransform().SetPosition(near);
      go.SetActive(true);
      coin = go.GetComponent<Pickable>();
    }
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    if (coin != nullptr && !hurricane->TakePickable(coin)) ++refused;  // pays and saves at once
    engine.Step(kStep);
    times.Add(Clock::now() - start);
  }
  times.Report(state);
  if (refused > 0) state.SkipWithError("the tornado refused coins: it was full");
  state.counters["gold"] = GameSaver::Save().resources.contains("Gold") ? GameSaver::Save().resources.at("Gold") : 0;
}

void BM_LevelFrameWithGoldPickup(benchmark::State& state) { LevelFrame(state, true); }
void BM_LevelFrameWithoutPickup(benchmark::State& state) { LevelFrame(state, false); }
BENCHMARK(BM_LevelFrameWithGoldPickup)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LevelFrameWithoutPickup)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
