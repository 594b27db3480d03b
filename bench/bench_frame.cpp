// One headless frame of a scene with many updating components, and the heap allocations
// of a steady-state frame.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "support/AllocCounter.h"
#include "support/ProfileCounters.h"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0.0f;
  void Update() override { angle += 90.0f * engine::Time::DeltaTime(); }
};

void BM_FrameWithUpdatingComponents(benchmark::State& state) {
  engine::Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine::GameObject::Create("spinner").AddComponent<Spinner>();
  // Two frames to run every Start and settle the lists.
  engine.Step(1.0f / 60.0f);
  engine.Step(1.0f / 60.0f);
  bench::TimeFramesCountingAllocations(state, [&] { engine.Step(1.0f / 60.0f); });
  state.counters["ns_per_component"] = benchmark::Counter(
      static_cast<double>(count) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  bench::AddProfileCounters(state, [&] { engine.Step(1.0f / 60.0f); });
}
BENCHMARK(BM_FrameWithUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
