// The physics step of a level-sized scene: 2,000 sphere triggers (pickables), 300 of them
// moving every frame, and 20 box trigger zones they drift through. Shows the time of one
// physics step and that a steady-state step allocates nothing. The second argument puts the
// movers on a layer that collides with nothing, as captured pickables orbit.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "support/AllocCounter.h"

namespace {

constexpr int kPickable = 11;
constexpr int kZone = 12;
constexpr int kCaught = 10;
constexpr int kColumns = 50;  // pickables on a 50 × 40 grid, 2 m apart
constexpr int kRows = 40;
constexpr float kSpacing = 2.0f;  // m

class ContactCounter : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider&) override { ++*changes; }
  void OnTriggerExit(engine::Collider&) override { ++*changes; }
  long* changes = nullptr;
};

struct Scene {
  std::vector<engine::Transform*> movers;
  std::vector<glm::vec3> homes;
  long contactChanges = 0;
};

void Build(Scene& scene, int movingCount, bool moversCaught) {
  engine::PhysicsWorld& world = engine::Engine::Get().Service<engine::PhysicsWorld>();
  world.SetLayerCollision(kPickable, kPickable, false);
  world.SetLayerCollision(kPickable, kZone, true);
  for (int layer = 0; layer < 32; ++layer) world.SetLayerCollision(kCaught, layer, false);
  for (int i = 0; i < kColumns * kRows; ++i) {
    auto& go = engine::GameObject::Create("pickable");
    go.SetLayer(kPickable);
    const glm::vec3 home{(i % kColumns) * kSpacing, 0.0f, (i / kColumns) * kSpacing};
    go.GetTransform().SetPosition(home);
    auto& sphere = go.AddComponent<engine::SphereCollider>();
    sphere.radius = 0.5f;
    sphere.isTrigger = true;
    sphere.ApplyChanges();
    // Every sixth pickable moves, so the movers spread over the whole field.
    if (i % 6 == 0 && static_cast<int>(scene.movers.size()) < movingCount) {
      if (moversCaught) go.SetLayer(kCaught);
      scene.movers.push_back(&go.GetTransform());
      scene.homes.push_back(home);
    }
  }
  for (int z = 0; z < 20; ++z) {
    auto& go = engine::GameObject::Create("zone");
    go.SetLayer(kZone);
    go.GetTransform().SetPosition({10.0f + (z % 5) * 20.0f, 0.0f, 8.0f + (z / 5) * 20.0f});
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.size = {8.0f, 4.0f, 8.0f};
    box.isTrigger = true;
    box.isStatic = true;
    box.ApplyChanges();
    go.AddComponent<ContactCounter>().changes = &scene.contactChanges;
  }
}

void Move(Scene& scene, int frame) {
  for (std::size_t i = 0; i < scene.movers.size(); ++i) {
    const float phase = 0.05f * static_cast<float>(frame) + 0.37f * static_cast<float>(i);
    scene.movers[i]->SetPosition(scene.homes[i] + glm::vec3(6.0f * std::sin(phase), 0.0f, 0.0f));
  }
}

void BM_PhysicsStep(benchmark::State& state) {
  engine::Engine engine;
  Scene scene;
  Build(scene, static_cast<int>(state.range(0)), state.range(1) != 0);
  engine::PhysicsWorld& world = engine.Service<engine::PhysicsWorld>();
  int frame = 0;
  // Enough frames for every pair the movers meet to exist once, so buffers have grown.
  for (; frame < 200; ++frame) {
    Move(scene, frame);
    world.OnPhysics();
  }
  const long changesBefore = scene.contactChanges;
  std::size_t allocations = 0;
  for (auto _ : state) {
    Move(scene, frame++);
    bench::AllocationScope scope;
    world.OnPhysics();
    allocations += scope.Count();
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations) / iterations);
  state.counters["colliders"] = static_cast<double>(world.ColliderCount());
  state.counters["moving"] = static_cast<double>(scene.movers.size());
  state.counters["contacts"] = static_cast<double>(world.ContactCount());
  state.counters["dormant"] = static_cast<double>(world.DormantColliderCount());
  state.counters["callbacks_per_step"] =
      benchmark::Counter(static_cast<double>(scene.contactChanges - changesBefore) / iterations);
}
BENCHMARK(BM_PhysicsStep)->Args({300, 0})->Args({0, 0})->Args({300, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
