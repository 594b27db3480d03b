/*
 * Exercises the run logic shared by tween components, mostly through a position tween. Mover
 * provides a linear move along x from 1 to 5, so the value expected at a given time is 1 + 4 *
 * progress, and a counter records start and completion reports. The tests cover direction,
 * restarting, stopping, delay, loops, time scale, eases, bounds on settings and the destruction of
 * target or tween. Time scale is global, so the tests that change it put it back before they check
 * results.
 */
#include <gtest/gtest.h>

#include "TweenComponentFixture.h"
#include "engine/core/Time.h"
#include "tween/ChangePositionToTransformTween.h"
#include "tween/ChangePositionTween.h"
#include "tween/TweenBase.h"

namespace tweentest {
namespace {

using TweenComponents::ChangePositionTween;

class TweenBaseTest : public TweenComponentTest {
 protected:
  // A 1 s move from where the object stands, (1, 0, 0), to (5, 0, 0).
  ChangePositionTween& Mover(float duration = 1.0f) {
    // The position is set while the object sleeps because the tween takes its start value when it
    // wakes. Activating first would record 0 and not 1.
    engine::GameObject& go = Sleeping("Mover");
    go.GetTransform().SetLocalPosition({1, 0, 0});
    ChangePositionTween& t = AddTween<ChangePositionTween>(go, duration);
    t.FinishPosition = {5, 0, 0};
    go.SetActive(true);
    counter.Watch(t);
    return t;
  }
  static float X(const ChangePositionTween& t) { return t.GetTransform().LocalPosition().x; }

  RunCounter counter;
};

TEST_F(TweenBaseTest, ForwardRunGoesFromTheCreationValueToTheFinishAndReportsOnce) {
  ChangePositionTween& t = Mover();
  EXPECT_EQ(t.StartPosition, glm::vec3(1, 0, 0)) << "the authored start is replaced by the value at creation";
  // Moves the object away after the start value was taken, to show that a run begins at the stored
  // 1 and not at the current position.
  t.GetTransform().SetLocalPosition({9, 0, 0});
  t.Execute(true);
  EXPECT_EQ(X(t), 1.0f) << "the run jumps to its origin";
  EXPECT_EQ(counter.started, 1);
  Seconds(0.5f);
  EXPECT_NEAR(X(t), 3.0f, 1e-5f);
  EXPECT_FALSE(t.IsCompleted());
  Seconds(0.5f);
  EXPECT_EQ(X(t), 5.0f);
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_FALSE(t.CurrentTween().IsActive());
  // The extra second makes sure that the finished run does not report again.
  Seconds(1.0f);
  EXPECT_EQ(counter.completed, 1);
}

TEST_F(TweenBaseTest, BackwardRunJumpsToTheFinishMovesBackAndStillReadsStraight) {
  ChangePositionTween& t = Mover();
  t.Execute(false);
  EXPECT_EQ(X(t), 5.0f);
  // Direction shows only in the movement. A tween run backwards still answers true here, during
  // the run and after it.
  EXPECT_TRUE(t.IsStraight());
  Seconds(0.5f);
  EXPECT_NEAR(X(t), 3.0f, 1e-5f);
  Seconds(0.5f);
  EXPECT_EQ(X(t), 1.0f);
  EXPECT_EQ(counter.completed, 1);
  EXPECT_TRUE(t.IsStraight());
}

TEST_F(TweenBaseTest, ExecutingAgainRestartsFromTheStartAndOnlyTheSecondRunReports) {
  ChangePositionTween& t = Mover();
  t.Execute(true);
  Seconds(0.5f);
  t.Execute(true);
  EXPECT_EQ(X(t), 1.0f);
  // Half a second into the second run gives 1 + 4 * 0.5 = 3. Had the first run simply gone on, it
  // would have ended at 5 and reported by now.
  Seconds(0.5f);
  EXPECT_NEAR(X(t), 3.0f, 1e-5f);
  EXPECT_EQ(counter.completed, 0);
  Seconds(0.5f);
  EXPECT_EQ(X(t), 5.0f);
  Seconds(1.0f);
  EXPECT_EQ(counter.completed, 1);
  EXPECT_EQ(counter.started, 2);
}

TEST_F(TweenBaseTest, UninterruptibleRunIgnoresExecuteUntilStopped) {
  ChangePositionTween& t = Mover();
  // While this is off, Execute during a run does nothing: no jump, no new direction and no start
  // report.
  t.SetCanBeInterrupted(false);
  t.Execute(true);
  Seconds(0.5f);
  t.Execute(false);
  EXPECT_NEAR(X(t), 3.0f, 1e-5f);
  EXPECT_EQ(counter.started, 1);

  t.Stop();
  // One frame is stepped before the rewound position is checked.
  Frames(1);
  EXPECT_EQ(X(t), 1.0f) << "stop rewinds to where the run began";
  EXPECT_TRUE(t.CanBeExecuted());
  t.Execute(false);
  EXPECT_EQ(counter.started, 2);
  // The new run goes backwards, from 5 to 1, and it alone accounts for the single completion.
  Seconds(1.0f);
  EXPECT_EQ(X(t), 1.0f);
  EXPECT_EQ(counter.completed, 1) << "the stopped run never reports";
}

TEST_F(TweenBaseTest, KillLeavesTheValueAndPauseHoldsItWithoutReporting) {
  ChangePositionTween& t = Mover();
  t.Execute(true);
  Seconds(0.25f);
  t.Pause();
  // Paused at a quarter of the way, 1 + 4 * 0.25 = 2, the value stays put for a whole second.
  Seconds(1.0f);
  EXPECT_NEAR(X(t), 2.0f, 1e-5f);
  // Kill differs from Stop: it ends the run where it is and does not rewind.
  t.Kill();
  Seconds(1.0f);
  EXPECT_NEAR(X(t), 2.0f, 1e-5f);
  EXPECT_EQ(counter.completed, 0);
}

TEST_F(TweenBaseTest, StartDelayHoldsTheOriginThenMoves) {
  ChangePositionTween& t = Mover();
  t.SetDelay(0.5f);
  t.Execute(true);
  Seconds(0.5f);
  EXPECT_EQ(X(t), 1.0f);
  // The delay comes on top of the duration. At 1 s the move is halfway, and it completes at 1.5 s.
  Seconds(0.5f);
  EXPECT_NEAR(X(t), 3.0f, 1e-5f);
  Seconds(0.5f);
  EXPECT_EQ(counter.completed, 1);
}

TEST_F(TweenBaseTest, YoyoLoopsGoThereAndBackBeforeReporting) {
  ChangePositionTween& t = Mover();
  // One loop is a single leg, so two loops take 2 s and end back at the start. The loop type is
  // not set here, so the test also relies on yoyo being the default.
  t.SetLoopCount(2);
  t.Execute(true);
  Seconds(1.0f);
  EXPECT_EQ(X(t), 5.0f);
  EXPECT_EQ(counter.completed, 0);
  Seconds(0.5f);
  EXPECT_NEAR(X(t), 3.0f, 1e-5f);
  Seconds(0.5f);
  EXPECT_EQ(X(t), 1.0f);
  EXPECT_EQ(counter.completed, 1);
}

TEST_F(TweenBaseTest, EndlessLoopsNeverReport) {
  ChangePositionTween& t = Mover();
  t.SetLoopCount(-1);
  t.SetLoopType(engine::LoopType::Restart);
  t.Execute(true);
  // Five full loops and half of a sixth. Each one restarts at 1, so the value is 3 again.
  Seconds(5.5f);
  EXPECT_NEAR(X(t), 3.0f, 1e-5f);
  EXPECT_EQ(counter.completed, 0);
}

TEST_F(TweenBaseTest, TimeIndependentRunsWhileTheGameIsPaused) {
  ChangePositionTween& t = Mover();
  t.BaseSettings.isTimeIndependent = true;
  engine::Time::SetTimeScale(0.0f);
  t.Execute(true);
  Seconds(1.0f);
  // Restored before the checks, because the scale is static and would carry over into other tests.
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(X(t), 5.0f);
  EXPECT_EQ(counter.completed, 1);
}

TEST_F(TweenBaseTest, ScaledTimeStandsStillWhileTheGameIsPaused) {
  ChangePositionTween& t = Mover();
  engine::Time::SetTimeScale(0.0f);
  // The run starts normally, but with a scale of zero no tween time passes, so after 1 s of frames
  // it is still at its origin.
  t.Execute(true);
  Seconds(1.0f);
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(X(t), 1.0f);
  EXPECT_EQ(counter.completed, 0);
}

class TweenBaseEases : public TweenBaseTest, public ::testing::WithParamInterface<int> {};

TEST_P(TweenBaseEases, HalfwayValueFollowsTheEaseOfTheIdentifier) {
  ChangePositionTween& t = Mover();
  // The raw number is cast without a check, so an identifier that is no ease reaches the tween
  // just as it would from stored data.
  t.SetEaseType(static_cast<engine::Ease>(GetParam()));
  t.Execute(true);
  // A quarter of the duration tells more eases apart than the middle, where the symmetric in-out
  // curves all give one half. A linear ease would put the object at 1 + 4 * 0.25 = 2.
  Seconds(0.25f);
  const float eased = engine::EaseValue(engine::EaseFromId(GetParam()), 0.25f);
  EXPECT_NEAR(X(t), 1.0f + 4.0f * eased, 1e-4f);
  Seconds(0.75f);
  // Whatever the curve does on the way, the end value must be exact and not merely close.
  EXPECT_EQ(X(t), 5.0f);
  EXPECT_EQ(counter.completed, 1);
}

// 0 is the library default; 99 is not an ease and falls back to that default.
INSTANTIATE_TEST_SUITE_P(Ids, TweenBaseEases, ::testing::Values(0, 1, 2, 5, 6, 9, 17, 20, 24, 27, 30, 33, 99));

// One setter and one getter as plain function pointers. The lambdas below capture nothing and so
// convert to them, and reading as float lets durations and loop counts share one type.
struct PropertyCase {
  const char* name;
  void (*write)(TweenComponents::TweenBase&);
  float (*read)(const TweenComponents::TweenBase&);
  float expected;
};

class TweenBaseProperties : public TweenBaseTest, public ::testing::WithParamInterface<PropertyCase> {};

TEST_P(TweenBaseProperties, StoreTheirValueOrTheBound) {
  ChangePositionTween& t = Mover();
  GetParam().write(t);
  EXPECT_EQ(GetParam().read(t), GetParam().expected);
}

// Negative durations and delays become 0. For loops, -1 is kept because it means endless, while -5
// falls to 0. Some cases read the settings field directly, to show that the setter writes it and
// not just the getter's view.
INSTANTIATE_TEST_SUITE_P(Writes, TweenBaseProperties,
                         ::testing::Values(PropertyCase{"NegativeDuration", [](auto& t) { t.SetDuration(-2.0f); },
                                                        [](const auto& t) { return t.Duration(); }, 0.0f},
                                           PropertyCase{"Duration", [](auto& t) { t.SetDuration(2.5f); },
                                                        [](const auto& t) { return t.BaseSettings.Duration; }, 2.5f},
                                           PropertyCase{"NegativeDelay", [](auto& t) { t.SetDelay(-1.0f); },
                                                        [](const auto& t) { return t.Delay(); }, 0.0f},
                                           PropertyCase{"LoopsBelowEndless", [](auto& t) { t.SetLoopCount(-5); },
                                                        [](const auto& t) { return float(t.LoopCount()); }, 0.0f},
                                           PropertyCase{"Endless", [](auto& t) { t.SetLoopCount(-1); },
                                                        [](const auto& t) { return float(t.LoopCount()); }, -1.0f},
                                           PropertyCase{"Loops", [](auto& t) { t.SetLoopCount(3); },
                                                        [](const auto& t) { return float(t.LoopSettings.LoopCount); },
                                                        3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenBaseTest, OverrideOnAwakeJumpsToTheAuthoredStart) {
  engine::GameObject& go = Sleeping("Panel");
  go.GetTransform().SetLocalPosition({7, 0, 0});
  ChangePositionTween& t = AddTween<ChangePositionTween>(go, 1.0f);
  t.StartPosition = {-3, 0, 0};
  // The finish must be read before the start is applied. The object stands at 7, which becomes the
  // finish, and only then jumps to -3; in the opposite order the finish would be -3 too.
  t.SetCurrentPositionAsFinishValue = true;
  t.OverrideValueOnAwake = true;
  go.SetActive(true);
  EXPECT_EQ(go.GetTransform().LocalPosition(), glm::vec3(-3, 0, 0));
  EXPECT_EQ(t.FinishPosition, glm::vec3(7, 0, 0)) << "a forward run brings it to where it was authored";
  t.Execute(true);
  Seconds(1.0f);
  EXPECT_EQ(go.GetTransform().LocalPosition(), glm::vec3(7, 0, 0));
}

TEST_F(TweenBaseTest, ExecuteOnEnableRunsInTheAuthoredDirectionEachTimeItIsEnabled) {
  engine::GameObject& go = Sleeping("Popup");
  ChangePositionTween& t = AddTween<ChangePositionTween>(go, 1.0f);
  t.FinishPosition = {2, 0, 0};
  t.SetExecuteOnEnable(true);
  // Subscribed before activation, since enabling already starts the first run and its report would
  // be missed.
  counter.Watch(t);
  go.SetActive(true);
  EXPECT_EQ(counter.started, 1);
  Seconds(1.0f);
  EXPECT_EQ(go.GetTransform().LocalPosition().x, 2.0f);
  t.SetStraightOnEnable(false);
  // Switching off and on again triggers a second run, this time backwards from 2 to 0, the
  // position at which the object was created.
  go.SetActive(false);
  go.SetActive(true);
  Seconds(1.0f);
  EXPECT_EQ(go.GetTransform().LocalPosition().x, 0.0f);
  EXPECT_EQ(counter.completed, 2);
}

TEST_F(TweenBaseTest, DestroyedTargetEndsTheRunSilentlyAndLaterRunsAreIgnored) {
  engine::GameObject& target = engine::GameObject::Create("Target");
  engine::GameObject& go = Sleeping("Driver");
  ChangePositionTween& t = AddTween<ChangePositionTween>(go, 1.0f);
  // The tween sits on one object and moves another, so the target can be destroyed while the
  // component lives on.
  t.TransformToChange = &target.GetTransform();
  t.FinishPosition = {4, 0, 0};
  go.SetActive(true);
  counter.Watch(t);
  t.Execute(true);
  Seconds(0.5f);
  engine::DestroyImmediate(target);
  Seconds(1.0f);
  EXPECT_EQ(counter.completed, 0);
  // With its target gone the tween refuses to run, and the Execute that follows adds no start
  // report.
  EXPECT_FALSE(t.CanBeExecuted());
  t.Execute(true);
  EXPECT_EQ(counter.started, 1);
}

TEST_F(TweenBaseTest, DestroyedTweenStopsMovingItsTarget) {
  engine::GameObject& target = engine::GameObject::Create("Target");
  engine::GameObject& go = Sleeping("Driver");
  ChangePositionTween& t = AddTween<ChangePositionTween>(go, 1.0f);
  t.TransformToChange = &target.GetTransform();
  t.FinishPosition = {4, 0, 0};
  go.SetActive(true);
  t.Execute(true);
  Seconds(0.5f);
  // This time the driver goes and the target stays. The target keeps the halfway value 2 of its
  // move from 0 to 4, so the run ended along with its component.
  engine::DestroyImmediate(go);
  Seconds(1.0f);
  EXPECT_NEAR(target.GetTransform().LocalPosition().x, 2.0f, 1e-5f);
}

TEST_F(TweenBaseTest, SupersededRunPlaysOnWithoutEndingTheNewerOne) {
  engine::GameObject& marker = engine::GameObject::Create("Marker");
  marker.GetTransform().SetPosition({2, 0, 0});
  engine::GameObject& go = Sleeping("Flyer");
  auto& t = AddTween<TweenComponents::ChangePositionToTransformTween>(go, 1.0f);
  t.TargetPosition = &marker.GetTransform();
  // Without the reset, a second Execute does not jump back, and the first move keeps running
  // beside the new one.
  t.SetResetValueOnExecute(false);
  go.SetActive(true);
  counter.Watch(t);
  t.Execute(true);
  Seconds(0.5f);
  // At 0.5 s the object is at 1. The first move still has 1 to add and the new one adds another 1
  // over its own second, so x is 2.5 at 1 s and 3 at 1.5 s, past the marker at 2.
  t.Execute(false);  // the offset left is 1; direction does not matter
  Seconds(0.5f);
  EXPECT_EQ(counter.completed, 0) << "the first move ended, but it is not the current run";
  EXPECT_TRUE(t.CurrentTween().IsPlaying());
  Seconds(0.5f);
  EXPECT_NEAR(go.GetTransform().Position().x, 3.0f, 1e-4f) << "the two moves add up";
  EXPECT_EQ(counter.completed, 1);
}

}  // namespace
}  // namespace tweentest
