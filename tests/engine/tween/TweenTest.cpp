/*
 * Drives single tweens through their life and checks the value they write, the state their handle
 * reports and the callbacks they fire. A test builds a tween on a local Probe, lets time pass with
 * Seconds or Frames, and then reads the Probe. Between those steps the handle's own methods can
 * pause, move, finish or kill the tween. The callbacks capture locals by reference, so none of
 * them may run once the locals are gone.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include "TweenFixture.h"

namespace engine::testing {
namespace {

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, ReachesTheDestinationExactlyAndCompletesOnce) {
  Probe p;
  int completions = 0;
  Tween t = TweenProbe(p, 3.0f, 1.0f).OnComplete([&] { ++completions; });
  Seconds(0.5f);
  // Halfway through, OutQuad has covered 1 − (1 − 0.5)² = 0.75 of the distance, and 0.75 × 3 =
  // 2.25.
  EXPECT_NEAR(p.value, 2.25f, 1e-5f);  // the default ease is OutQuad
  EXPECT_TRUE(t.IsPlaying());
  // This runs 0.5 s past the end, so the value must be clamped to the destination and the callback
  // must not fire again for the surplus time.
  Seconds(1.0f);
  EXPECT_EQ(p.value, 3.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());  // auto-killed
}

TEST_F(TweenTest, StartsFromTheValueFoundWhenItsDelayEnds) {
  Probe p;
  TweenProbe(p, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  Seconds(0.25f);
  EXPECT_EQ(p.writes, 0);
  p.value = 4.0f;  // someone else moves it during the delay
  // The delay ends here and the start is read as 4. Half a second later the tween is halfway, at 4
  // + (10 − 4) × 0.5 = 7; a start of 0 read at creation would give 5.
  Seconds(0.25f);
  Seconds(0.5f);
  EXPECT_NEAR(p.value, 7.0f, 1e-5f);
  Seconds(0.5f);
  EXPECT_EQ(p.value, 10.0f);
}

// One row of the loop table. Each pass takes 1 s and goes from 0 to 1, so `loops` is also the
// total running time in seconds, and `at` is the moment when `expected` is compared.
struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  float at;
  float expected;
};

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PassesFollowTheLoopType) {
  const LoopCase c = GetParam();
  Probe p;
  bool done = false;
  TweenProbe(p, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { done = true; });
  Seconds(c.at);
  EXPECT_NEAR(p.value, c.expected, 1e-5f);
  // Completion belongs to the end of the last pass, so a case sampled at 1.25 s of 3 must not have
  // fired yet, while one sampled at exactly 3 s must have.
  EXPECT_EQ(done, c.at >= static_cast<float>(c.loops));
}

// At 1.25 s the second pass is a quarter done: Restart gives 0.25 and Yoyo, on its way back, 1 −
// 0.25 = 0.75. Incremental starts each pass where the last one ended, so 2.5 s gives 2 + 0.5. An
// even Yoyo count ends at the start, an odd one at the destination.
INSTANTIATE_TEST_SUITE_P(
    Types, TweenLoops,
    ::testing::Values(LoopCase{"RestartMidSecondPass", LoopType::Restart, 3, 1.25f, 0.25f},
                      LoopCase{"RestartEnd", LoopType::Restart, 3, 3.0f, 1.0f},
                      LoopCase{"YoyoGoingBack", LoopType::Yoyo, 2, 1.25f, 0.75f},
                      LoopCase{"YoyoEndsWhereItBegan", LoopType::Yoyo, 2, 2.0f, 0.0f},
                      LoopCase{"YoyoOddCountEndsAtDestination", LoopType::Yoyo, 3, 3.0f, 1.0f},
                      LoopCase{"IncrementalContinues", LoopType::Incremental, 3, 2.5f, 2.5f},
                      LoopCase{"IncrementalEnd", LoopType::Incremental, 3, 3.0f, 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, YoyoWithAnEaseRetracesItsCurve) {
  Probe p;
  TweenProbe(p, 1.0f, 1.0f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
  Seconds(0.25f);
  const float forward = p.value;
  // At 1.75 s the way back has 0.25 s left, so it must show the same 0.4375 as 0.25 s into the way
  // out. Easing the way back afresh would give 1 − 0.9375 = 0.0625 instead.
  Seconds(1.5f);  // 0.25 s before the end of the way back
  EXPECT_NEAR(p.value, forward, 1e-5f);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  Probe p;
  bool done = false;
  Tween t = TweenProbe(p, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { done = true; });
  Seconds(10.0f);
  EXPECT_FALSE(done);
  EXPECT_TRUE(t.IsPlaying());
  // 10 s of 0.5 s passes makes 20 completed loops, although the completion callback has not fired.
  EXPECT_EQ(t.CompletedLoops(), 20);
  t.Complete();  // ignored for endless tweens
  EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
  Probe p;
  Tween t = TweenProbe(p, 1.0f, 1.0f).SetEase(Ease::Linear);
  Seconds(0.25f);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  // The paused second must not count: 0.25 s before it and 0.5 s after it add up to 0.75.
  Seconds(1.0f);
  EXPECT_NEAR(p.value, 0.25f, 1e-5f);
  t.Play();
  Seconds(0.5f);
  EXPECT_NEAR(p.value, 0.75f, 1e-5f);
}

TEST_F(TweenTest, RewindRestoresTheStartAndWaitsForTheDelayAgain) {
  Probe p;
  p.value = 2.0f;
  Tween t = TweenProbe(p, 4.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  // The 0.5 s delay leaves 0.5 s of movement, halfway from 2 to 4.
  Seconds(1.0f);
  EXPECT_NEAR(p.value, 3.0f, 1e-5f);
  // Rewind writes the start value at once, without waiting for an update.
  t.Rewind();
  EXPECT_EQ(p.value, 2.0f);
  EXPECT_FALSE(t.IsPlaying());
  Seconds(1.0f);
  EXPECT_EQ(p.value, 2.0f);  // rewound tweens wait, paused
  t.Play();
  Seconds(0.5f);
  EXPECT_EQ(p.value, 2.0f);  // the delay runs again
  Seconds(0.5f);
  EXPECT_NEAR(p.value, 3.0f, 1e-5f);
}

TEST_F(TweenTest, RestartPlaysFromTheStart) {
  Probe p;
  Tween t = TweenProbe(p, 1.0f, 1.0f).SetEase(Ease::Linear);
  Seconds(0.75f);
  t.Restart();
  // The start is written inside Restart itself, and the tween keeps playing, unlike after Rewind.
  EXPECT_EQ(p.value, 0.0f);
  EXPECT_TRUE(t.IsPlaying());
  Seconds(0.25f);
  EXPECT_NEAR(p.value, 0.25f, 1e-5f);
}

TEST_F(TweenTest, KillLeavesTheValueWhereItIsUnlessAskedToComplete) {
  struct Case {
    bool complete;
    float expected;
    int completions;
  };
  // A plain kill leaves the value at its halfway 0.5 and skips OnComplete; a completing kill first
  // jumps to 1 and fires it. OnKill fires once either way.
  for (const Case c : {Case{false, 0.5f, 0}, Case{true, 1.0f, 1}}) {
    Probe p;
    int completions = 0, kills = 0;
    Tween t = TweenProbe(p, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; }).OnKill([&] {
      ++kills;
    });
    Seconds(0.5f);
    t.Kill(c.complete);
    EXPECT_NEAR(p.value, c.expected, 1e-5f);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    // Time goes on after the kill to show that the dead tween no longer writes.
    Seconds(1.0f);
    EXPECT_NEAR(p.value, c.expected, 1e-5f);
  }
}

TEST_F(TweenTest, CompleteJumpsToTheEndOfAllLoops) {
  Probe p;
  int completions = 0;
  Tween t = TweenProbe(p, 1.0f, 1.0f).SetLoops(3, LoopType::Incremental).SetDelay(5.0f).OnComplete([&] {
    ++completions;
  });
  // No time has passed, so this skips the 5 s delay as well as the passes. Three incremental
  // passes of 1 each end at 3.
  t.Complete();
  EXPECT_EQ(p.value, 3.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, GotoPlacesTheTweenWithoutPlayingIt) {
  Probe p;
  Tween t = TweenProbe(p, 2.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  // 1.25 s lies 0.25 s into the way back, so the value is 2 × 0.75 = 1.5. Over both passes that is
  // 1.25 / 2 = 0.625 of the time; with false, only the current pass counts, giving 0.25.
  t.Goto(1.25f);
  EXPECT_NEAR(p.value, 1.5f, 1e-5f);
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_NEAR(t.ElapsedPercentage(), 0.625f, 1e-5f);
  EXPECT_NEAR(t.ElapsedPercentage(false), 0.25f, 1e-5f);
  t.Goto(0.5f, true);
  EXPECT_TRUE(t.IsPlaying());
  // Playing on from 0.5 s reaches 0.75 s, which is 1.5 again, this time on the way out.
  Seconds(0.25f);
  EXPECT_NEAR(p.value, 1.5f, 1e-5f);
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroUnscaledOnesGoOn) {
  Probe scaled, unscaled;
  TweenProbe(scaled, 1.0f, 1.0f);
  TweenProbe(unscaled, 1.0f, 1.0f).SetUnscaledTime();
  Time::SetTimeScale(0.0f);
  // With a time scale of 0, this second passes only for the tween that uses unscaled time.
  Seconds(1.0f);
  Time::SetTimeScale(1.0f);
  EXPECT_EQ(scaled.value, 0.0f);
  EXPECT_EQ(unscaled.value, 1.0f);
}

TEST_F(TweenTest, RelativeDestinationIsAnOffsetFromTheStart) {
  Probe p;
  p.value = 2.0f;
  TweenProbe(p, 3.0f, 1.0f).SetRelative();
  Seconds(1.0f);
  EXPECT_EQ(p.value, 5.0f);
}

TEST_F(TweenTest, TweensVectorsAndColours) {
  glm::vec2 v2(0.0f);
  glm::vec3 v3(1.0f);
  Color c{0.0f, 0.0f, 0.0f, 1.0f};
  Tweens::To<glm::vec2>([&] { return v2; }, [&](const glm::vec2& v) { v2 = v; }, {2.0f, -2.0f}, 1.0f)
      .SetEase(Ease::Linear);
  Tweens::To<glm::vec3>([&] { return v3; }, [&](const glm::vec3& v) { v3 = v; }, {3.0f, 3.0f, 3.0f}, 1.0f)
      .SetEase(Ease::Linear);
  Tweens::To<Color>([&] { return c; }, [&](const Color& v) { c = v; }, Color{1.0f, 0.5f, 0.0f, 0.0f}, 1.0f)
      .SetEase(Ease::Linear);
  // Each component is interpolated on its own, downwards too: v2.y is halfway from 0 to −2, v3.z
  // from 1 to 3, and alpha from 1 to 0.
  Seconds(0.5f);
  EXPECT_NEAR(v2.x, 1.0f, 1e-5f);
  EXPECT_NEAR(v2.y, -1.0f, 1e-5f);
  EXPECT_NEAR(v3.z, 2.0f, 1e-5f);
  EXPECT_NEAR(c.g, 0.25f, 1e-5f);
  EXPECT_NEAR(c.a, 0.5f, 1e-5f);
  Seconds(0.5f);
  EXPECT_EQ(c, (Color{1.0f, 0.5f, 0.0f, 0.0f}));
}

TEST_F(TweenTest, AStaleHandleNeverReachesTheTweenThatReusedItsSlot) {
  Probe a, b;
  Tween old = TweenProbe(a, 1.0f, 1.0f);
  old.Kill();
  Frames(1);  // the slot is reused from here on
  Tween fresh = TweenProbe(b, 1.0f, 1.0f);
  // Equal indexes prove that both handles name the same slot, so the index alone cannot tell the
  // old tween from the fresh one.
  EXPECT_EQ(old.Id().index, fresh.Id().index);
  old.Kill();
  old.Pause();
  // Had this reached the fresh tween, a 3 s delay would keep b from arriving within the second
  // below.
  old.SetDelay(3.0f);
  EXPECT_FALSE(old.IsActive());
  EXPECT_TRUE(fresh.IsPlaying());
  Seconds(1.0f);
  EXPECT_EQ(b.value, 1.0f);
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenCanBeReplayed) {
  Probe p;
  int completions = 0;
  Tween t = TweenProbe(p, 1.0f, 0.5f).SetAutoKill(false).OnComplete([&] { ++completions; });
  Seconds(1.0f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(t.ElapsedPercentage(), 1.0f);
  // The finished tween still holds its slot, so the same handle can start it again, and a second
  // run fires OnComplete a second time.
  t.Restart();
  EXPECT_EQ(p.value, 0.0f);
  Seconds(1.0f);
  EXPECT_EQ(p.value, 1.0f);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstUpdate) {
  Probe p;
  int completions = 0;
  TweenProbe(p, 5.0f, 0.0f).OnComplete([&] { ++completions; });
  // The end value is written by an update, so one frame has to pass even when there is no duration
  // to divide by.
  Frames(1);
  EXPECT_EQ(p.value, 5.0f);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace engine::testing
