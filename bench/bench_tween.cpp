// 500 running tweens (moves, scales, float values and sequences) stepped one frame at a
// time: time per frame and heap allocations per frame, which must stay at zero.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "support/AllocCounter.h"

namespace {

constexpr int kTweens = 500;
constexpr float kFrame = 1.0f / 60.0f;

struct Scene {
  engine::Engine engine;
  std::vector<float> values = std::vector<float>(kTweens, 0.0f);
  int callbacks = 0;

  Scene() {
    engine::Tweens::SetCapacity(kTweens, kTweens / 4);
    for (int i = 0; i < kTweens; ++i) {
      engine::Transform& t = engine::GameObject::Create("item").GetTransform();
      const float duration = 0.5f + 0.01f * static_cast<float>(i % 50);
      switch (i % 4) {
        case 0:
          engine::Tweens::Move(t, {1.0f, 2.0f, 3.0f}, duration).SetLoops(-1, engine::LoopType::Yoyo);
          break;
        case 1:
          engine::Tweens::Scale(t, 2.0f, duration).SetEase(engine::Ease::OutBack).SetLoops(-1, engine::LoopType::Yoyo);
          break;
        case 2: {
          float& v = values[static_cast<std::size_t>(i)];
          engine::Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, duration)
              .SetEase(engine::Ease::InOutSine)
              .SetLoops(-1, engine::LoopType::Incremental);
          break;
        }
        default:
          engine::Tweens::NewSequence()
              .Append(engine::Tweens::Jump(t, {0.0f, 0.0f, 2.0f}, 1.0f, 2, duration))
              .Join(engine::Tweens::Rotate(t, glm::vec3(0.0f, 90.0f, 0.0f), duration))
              .AppendCallback([this] { ++callbacks; })
              .AppendInterval(0.1f)
              .SetLoops(-1, engine::LoopType::Restart);
          break;
      }
    }
    // Reach the steady state: every tween has started and every sequence has looped.
    for (int i = 0; i < 120; ++i) engine.Step(kFrame);
  }
};

void BM_TweenFrame(benchmark::State& state) {
  Scene scene;
  bench::TimeFramesCountingAllocations(state, [&] { scene.engine.Step(kFrame); }, "allocs");
  state.counters["tweens"] = static_cast<double>(engine::Tweens::Manager().ActiveCount());
}
BENCHMARK(BM_TweenFrame)->Unit(benchmark::kMicrosecond);

// Only the tween phase, without the rest of the engine frame.
void BM_TweenPhase(benchmark::State& state) {
  Scene scene;
  engine::TweenManager& manager = engine::Tweens::Manager();
  bench::TimeFramesCountingAllocations(state, [&] { manager.OnTweens(); }, "allocs");
}
BENCHMARK(BM_TweenPhase)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
