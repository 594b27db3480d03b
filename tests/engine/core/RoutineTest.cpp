/*
 * Checks when routines and calls by name run within a frame and what ends them. Runner and
 * PhaseProbe are components that write down each step they reach, and the tests compare those
 * records after stepping the engine frame by frame. A routine belongs to the component that
 * started it, and a delayed call finds its method through the name given in Describe.
 */
#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Time.h"
#include "engine/scene/DelayedCalls.h"
#include "engine/scene/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace {

class Runner : public engine::Component {
 public:
  std::vector<std::string> steps;
  int despawns = 0;

  engine::Routine Count(int frames) {
    for (int i = 0; i < frames; ++i) {
      steps.push_back("frame" + std::to_string(i));
      co_await engine::NextFrame{};
    }
    steps.push_back("done");
  }
  // The real wait starts only once the scaled one is over, so the two waits are timed one after
  // the other.
  engine::Routine Waits() {
    co_await engine::WaitSeconds{0.5f};
    steps.push_back("scaled");
    co_await engine::WaitRealSeconds{0.5f};
    steps.push_back("real");
  }
  void Despawn() { ++despawns; }

  static void Describe(engine::TypeInfo<Runner>& t) {
    t.Base<engine::Component>();
    // Invoke looks methods up by this string; a name that is not described is logged as an error.
    t.Method<&Runner::Despawn>("Despawn");
  }
};

// Shared by both probes, so that one list shows the order between components, routines, delayed
// calls and services.
std::vector<std::string> g_phases;

class PhaseProbe : public engine::Component {
 public:
  void Update() override { g_phases.push_back("Update"); }
  void LateUpdate() override { g_phases.push_back("LateUpdate"); }
  void Call() { g_phases.push_back("delayed call"); }
  engine::Routine Resume() {
    co_await engine::NextFrame{};
    g_phases.push_back("routine");
  }

  static void Describe(engine::TypeInfo<PhaseProbe>& t) {
    t.Base<engine::Component>();
    t.Method<&PhaseProbe::Call>("Call");
  }
};

class TweenPhaseProbe final : public engine::EngineService {
 public:
  void OnTweens() override { g_phases.push_back("tweens"); }
};

}  // namespace

GALE_REGISTER_TYPE(Runner);
GALE_REGISTER_TYPE(PhaseProbe);

namespace {

using testing::ElementsAre;
using RoutineTest = testing_support::EngineTest;

TEST_F(RoutineTest, RunsToTheFirstAwaitAtOnceThenOnceAFrame) {
  Runner& r = engine::GameObject::Create("r").AddComponent<Runner>();
  // Count(2) records frame0 inside this call and then waits. Each Step resumes it once, so "done"
  // comes in the second frame, after the second wait.
  r.StartRoutine(r.Count(2));
  EXPECT_THAT(r.steps, ElementsAre("frame0"));
  Step();
  EXPECT_THAT(r.steps, ElementsAre("frame0", "frame1"));
  Step();
  EXPECT_THAT(r.steps, ElementsAre("frame0", "frame1", "done"));
  EXPECT_EQ(Engine().Service<engine::RoutineRunner>().RunningCount(), 0u);
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
  Runner& r = engine::GameObject::Create("r").AddComponent<Runner>();
  r.StartRoutine(r.Count(100));
  r.GetGameObject().SetActive(false);
  // Switching the object back on does not revive the routine: frame0 stays the only step.
  r.GetGameObject().SetActive(true);
  Step(3);
  EXPECT_THAT(r.steps, ElementsAre("frame0"));

  Runner& d = engine::GameObject::Create("d").AddComponent<Runner>();
  d.StartRoutine(d.Count(100));
  engine::DestroyImmediate(d.GetGameObject());
  Step(3);
  EXPECT_EQ(Engine().Service<engine::RoutineRunner>().RunningCount(), 0u);

  // Disabling only the component keeps it running, as in common engines.
  Runner& k = engine::GameObject::Create("k").AddComponent<Runner>();
  k.StartRoutine(k.Count(2));
  k.SetEnabled(false);
  Step(2);
  EXPECT_EQ(k.steps.back(), "done");
}

TEST_F(RoutineTest, ScaledWaitsStopWithTimeAndRealWaitsDoNot) {
  Runner& r = engine::GameObject::Create("r").AddComponent<Runner>();
  r.StartRoutine(r.Waits());
  engine::Time::SetTimeScale(0.0f);
  // A whole second passes here, twice the wait, but at time scale 0 none of it counts for
  // WaitSeconds.
  Step(60);
  EXPECT_TRUE(r.steps.empty());
  engine::Time::SetTimeScale(1.0f);
  // At 60 frames a second 0.5 s is 30 frames; the extra one allows for rounding. The real wait has
  // then barely begun, so only "scaled" is recorded.
  Step(31);
  EXPECT_THAT(r.steps, ElementsAre("scaled"));
  engine::Time::SetTimeScale(0.0f);
  Step(31);
  EXPECT_THAT(r.steps, ElementsAre("scaled", "real"));
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  auto& go = engine::GameObject::Create("off");
  Runner& r = go.AddComponent<Runner>();
  go.SetActive(false);
  // A refused start returns 0 in place of a routine's id.
  EXPECT_EQ(r.StartRoutine(r.Count(1)), 0u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "inactive"));
}

// Whichever service the game happened to make first, a frame runs routines and then
// delayed calls between Update and the tweens.
TEST_F(RoutineTest, RoutinesThenDelayedCallsRunBetweenUpdateAndTweens) {
  g_phases.clear();
  Engine().Service<TweenPhaseProbe>();
  PhaseProbe& p = engine::GameObject::Create("p").AddComponent<PhaseProbe>();
  Step();
  // The call is queued before the routine starts, yet the routine is expected first, so the order
  // comes from the frame and not from who asked first.
  engine::Invoke(p, "Call", 0.0f);
  p.StartRoutine(p.Resume());
  // Drops what the first frame recorded. Had the call or the routine run at once, its entry would
  // be lost here and the comparison below would fail.
  g_phases.clear();
  Step();
  EXPECT_THAT(g_phases, ElementsAre("Update", "routine", "delayed call", "tweens", "LateUpdate"));
}

TEST_F(RoutineTest, DelayedCallsByNameRunOnceAndCancel) {
  Runner& r = engine::GameObject::Create("r").AddComponent<Runner>();
  engine::Invoke(r, "Despawn", 0.25f);
  EXPECT_TRUE(engine::IsInvoking(r, "Despawn"));
  // 0.25 s is 15 frames, so the call is still due after 14 and has run after 16.
  Step(14);
  EXPECT_EQ(r.despawns, 0);
  Step(2);
  EXPECT_EQ(r.despawns, 1);
  EXPECT_FALSE(engine::IsInvoking(r, "Despawn"));

  engine::Invoke(r, "Despawn", 0.1f);
  engine::CancelInvoke(r);
  Step(20);
  EXPECT_EQ(r.despawns, 1);

  engine::Invoke(r, "Vanish", 0.1f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no method 'Vanish'"));

  engine::Invoke(r, "Despawn", 0.1f);
  engine::DestroyImmediate(r.GetGameObject());
  // The component is gone by now, so r must not be read any more.
  Step(20);  // the call is dropped with its component
}

}  // namespace
