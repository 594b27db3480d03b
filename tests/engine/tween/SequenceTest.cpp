/*
 * Builds sequences of tweens, intervals and callbacks, steps the engine by whole frames and checks
 * values and call times on the shared timeline. Most tests use linear easing, so an expected value
 * is simply the fraction of the child's duration that has passed. Callbacks and probes refer to
 * locals of the test body, while the engine belongs to the fixture and outlives them, so no frame
 * may be stepped once the body has returned.
 */
#include "engine/tween/Sequence.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenUsageException.h"

namespace engine::testing {
namespace {

class SequenceTest : public TweenFixture {
 protected:
  // Records "<name>@<seconds since the sequence was made>".
  std::function<void()> Mark(const char* name) {
    // Keeps the bare pointer, so name must outlive the sequence; the tests pass string literals.
    // The time is read when the callback runs, not when Mark is called.
    return [this, name] { marks.push_back(std::string(name) + "@" + std::to_string(Time::TimeSinceStart())); };
  }
  std::vector<std::string> marks;
};

// Must format exactly as Mark does, because the tests compare whole strings. Multiples of 1/16 s
// add up without rounding, which keeps the text equal.
std::string At(const char* name, float seconds) { return std::string(name) + "@" + std::to_string(seconds); }

TEST_F(SequenceTest, PlacesAppendedJoinedInsertedAndIntervalItemsOnOneTimeline) {
  Probe a, b, c;
  Sequence s = Tweens::NewSequence();
  s.AppendCallback(Mark("begin"))
      .Append(TweenProbe(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Mark("a")))  // 0..1
      .Join(TweenProbe(b, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete(Mark("b")))    // 0..0.5
      .AppendInterval(0.5f)                                                             // 1..1.5
      .AppendCallback(Mark("afterInterval"))                                            // 1.5
      .Append(TweenProbe(c, 1.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f))          // 1.75..2.25
      .InsertCallback(0.25f, Mark("inserted"))
      .OnComplete(Mark("done"));
  // 1 s for a, 0.5 s of interval, 0.25 s of delay and 0.5 s for c. The joined b starts together
  // with a and ends earlier, so it adds nothing.
  EXPECT_FLOAT_EQ(s.Duration(), 2.25f);
  Seconds(0.25f);
  EXPECT_NEAR(a.value, 0.25f, 1e-5f);
  EXPECT_NEAR(b.value, 0.5f, 1e-5f);
  Seconds(1.4375f);  // 1.6875: c still waits for its delay
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_EQ(c.writes, 0);
  // c began to move at 1.75, so 0.25 s of its 0.5 s have passed.
  Seconds(0.3125f);  // 2.0
  EXPECT_NEAR(c.value, 0.5f, 1e-5f);
  Seconds(1.0f);
  EXPECT_EQ(c.value, 1.0f);
  // The order is that of the timeline, not of building: the inserted callback was added last but
  // comes second. The callback at time 0 fires within the first step, whose clock already reads
  // kDt.
  const std::vector<std::string> expected = {At("begin", kDt),  At("inserted", 0.25f),
                                             At("b", 0.5f),     At("a", 1.0f),
                                             At("afterInterval", 1.5f), At("done", 2.25f)};
  EXPECT_EQ(marks, expected);
}

TEST_F(SequenceTest, PrependedIntervalShiftsEverything) {
  Probe a;
  Sequence s = Tweens::NewSequence();
  s.Append(TweenProbe(a, 1.0f, 1.0f).SetEase(Ease::Linear)).PrependInterval(0.5f);
  // Seven frames, one short of the interval's end, so the setter must not have been called yet.
  Seconds(0.4375f);
  EXPECT_EQ(a.writes, 0);
  // One second in all: the 0.5 s shift leaves a halfway through.
  Seconds(0.5625f);
  EXPECT_NEAR(a.value, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, ConsecutiveMovesOfOneObjectChain) {
  GameObject& go = GameObject::Create("walker");
  Transform& t = go.GetTransform();
  Tweens::NewSequence()
      .Append(Tweens::Move(t, {2, 0, 0}, 1.0f).SetEase(Ease::Linear))
      .Append(Tweens::Move(t, {2, 0, 4}, 1.0f).SetEase(Ease::Linear));
  // Halfway through the second move, x must already be 2 and stay there. That holds only if the
  // second move reads its start when its turn comes; a start taken at the origin while building
  // would give x = 1.
  Seconds(1.5f);
  EXPECT_NEAR(t.Position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(t.Position().z, 2.0f, 1e-5f);
  Seconds(0.5f);
  EXPECT_EQ(t.Position(), glm::vec3(2, 0, 4));
}

TEST_F(SequenceTest, EndlessUnscaledLoopRepeatsItsCallbacksWhilePaused) {
  // The tutorial hand's pose loop: pose, wait, pose, wait, ... forever, on real time.
  std::vector<int> poses;
  Sequence s = Tweens::NewSequence();
  s.AppendCallback([&] { poses.push_back(1); })
      .AppendInterval(0.5f)
      .AppendCallback([&] { poses.push_back(2); })
      .AppendInterval(0.25f)
      .AppendCallback([&] { poses.push_back(3); })
      .AppendInterval(0.25f)
      .SetLoops(-1, LoopType::Restart)
      .SetUnscaledTime();
  // With scaled time standing still, only the unscaled clock can move the sequence on.
  Time::SetTimeScale(0.0f);
  Seconds(2.0f);
  Time::SetTimeScale(1.0f);
  // One round lasts 0.5 + 0.25 + 0.25 = 1 s, so two seconds end exactly on a round's edge. The
  // first pose of the third round has not fired at that point.
  const std::vector<int> expected = {1, 2, 3, 1, 2, 3};
  EXPECT_EQ(poses, expected);
  EXPECT_TRUE(s.IsPlaying());
}

TEST_F(SequenceTest, RestartLoopsReplayChildrenFromTheirStarts) {
  Probe a;
  Tweens::NewSequence().Append(TweenProbe(a, 1.0f, 1.0f).SetEase(Ease::Linear)).SetLoops(2);
  // A quarter second into the second round: the value has gone back to 0 and climbed to 0.25
  // again. The loop type is left at its default, which restarts.
  Seconds(1.25f);
  EXPECT_NEAR(a.value, 0.25f, 1e-5f);
  Seconds(1.0f);
  EXPECT_EQ(a.value, 1.0f);
}

TEST_F(SequenceTest, YoyoRunsTheTimelineBackwards) {
  Probe a, b;
  int bMarks = 0;
  Tweens::NewSequence()
      .Append(TweenProbe(a, 1.0f, 1.0f).SetEase(Ease::Linear))
      .InsertCallback(0.5f, [&] { ++bMarks; })
      .Append(TweenProbe(b, 1.0f, 1.0f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo);
  // The timeline is 2 s long, so 2.5 s is 0.5 s into the way back, at position 1.5: a is still at
  // its end and b is half undone.
  Seconds(2.5f);
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_NEAR(b.value, 0.5f, 1e-5f);
  // Position 0.5 on the way back: b is fully undone and a is halfway.
  Seconds(1.0f);
  EXPECT_NEAR(a.value, 0.5f, 1e-5f);
  EXPECT_EQ(b.value, 0.0f);
  Seconds(0.5f);
  EXPECT_EQ(a.value, 0.0f);
  EXPECT_EQ(bMarks, 2);  // once each way
}

TEST_F(SequenceTest, RewindPutsChildrenBackToTheirStarts) {
  GameObject& go = GameObject::Create("box");
  Transform& t = go.GetTransform();
  t.SetPosition({1, 0, 0});
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Move(t, {3, 0, 0}, 1.0f)).Append(Tweens::Scale(t, 2.0f, 1.0f));
  // Stops with the move finished and the scaling under way, so the rewind has to undo both a
  // completed and a running child.
  Seconds(1.5f);
  s.Rewind();
  EXPECT_EQ(t.Position(), glm::vec3(1, 0, 0));
  EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));
  // Rewinding leaves the sequence alive, and playing it again takes the full two seconds.
  s.Play();
  Seconds(2.0f);
  EXPECT_EQ(t.Position(), glm::vec3(3, 0, 0));
  EXPECT_EQ(t.LocalScale(), glm::vec3(2.0f));
}

TEST_F(SequenceTest, ADestroyedChildTargetDropsTheWholeSequence) {
  GameObject& fish = GameObject::Create("fish");
  bool landed = false;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::Jump(fish.GetTransform(), {4, 0, 0}, 1.0f, 1, 1.0f)).AppendCallback([&] { landed = true; });
  Seconds(0.5f);
  DestroyImmediate(fish);
  // Runs to 1.5 s, past the 1 s mark where the callback would have fired, to show that it went
  // with the dropped sequence.
  Seconds(1.0f);
  EXPECT_FALSE(landed);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
  Probe a, b;
  std::vector<std::string> order;
  Sequence inner = Tweens::NewSequence();
  inner.Append(TweenProbe(a, 1.0f, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { order.push_back("inner"); });
  Tweens::NewSequence()
      .AppendInterval(0.5f)
      .Append(inner)
      .Append(TweenProbe(b, 1.0f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback([&] { order.push_back("outer"); });
  // The inner sequence fills 0.5..1 as one item and b fills 1..1.5, so 0.75 is halfway through a,
  // with b untouched.
  Seconds(0.75f);
  EXPECT_NEAR(a.value, 0.5f, 1e-5f);
  EXPECT_EQ(b.writes, 0);
  Seconds(0.5f);
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_NEAR(b.value, 0.5f, 1e-5f);
  Seconds(0.5f);
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(SequenceTest, CallbacksMayKillTheirOwnSequence) {
  Probe a;
  Sequence s = Tweens::NewSequence();
  int after = 0;
  // The callback sits at time 0 and kills the sequence from inside its own update. Nothing placed
  // after it may start, so a sees no write at all.
  s.AppendCallback([&] { s.Kill(); }).Append(TweenProbe(a, 1.0f, 1.0f)).AppendCallback([&] { ++after; });
  Seconds(2.0f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(a.writes, 0);
  EXPECT_EQ(after, 0);
}

TEST_F(SequenceTest, MisuseIsRefused) {
  Probe a, b;
  Tween t = TweenProbe(a, 1.0f, 1.0f);
  Sequence first = Tweens::NewSequence();
  first.Append(t);
  Sequence second = Tweens::NewSequence();
  // A tween belongs to one sequence at most, and t is already in first.
  EXPECT_THROW(second.Append(t), TweenUsageException);
  EXPECT_THROW(first.Append(first), TweenUsageException);
  // One frame starts the sequence, after which it takes no more children.
  Frames(1);
  EXPECT_THROW(first.Append(TweenProbe(b, 1.0f, 1.0f)), TweenUsageException);
  Tween running = TweenProbe(b, 1.0f, 1.0f);
  Frames(1);
  Sequence third = Tweens::NewSequence();
  EXPECT_THROW(third.Append(running), TweenUsageException);
  Sequence fourth = Tweens::NewSequence();
  EXPECT_THROW(fourth.Append(TweenProbe(b, 1.0f, 1.0f).SetLoops(-1)), TweenUsageException)
      << "an endless child would hold the sequence at it for ever";
  // The rule against endless children holds for a nested sequence as well as for a tween.
  EXPECT_THROW(fourth.Append(Tweens::NewSequence().AppendInterval(1.0f).SetLoops(-1)), TweenUsageException);
  // A null pointer and an empty std::function both make an empty callback, refused here rather
  // than when its time comes.
  EXPECT_THROW(fourth.AppendCallback(nullptr), TweenUsageException);
  EXPECT_THROW(fourth.InsertCallback(1.0f, std::function<void()>()), TweenUsageException);
}

TEST_F(SequenceTest, BuildingWithADeadHandleDoesNothingAndSaysNothing) {
  // Capturing starts before the first call on a dead handle, so a line logged by any of them would
  // be caught.
  LogCapture log;
  Probe a, b;
  Sequence killed = Tweens::NewSequence();
  killed.Kill();
  Tween orphan = TweenProbe(a, 1.0f, 1.0f);
  // Calls on a dead handle still return something to chain on, so the whole line runs without
  // effect.
  killed.Append(orphan).Join(TweenProbe(b, 1.0f, 1.0f)).AppendInterval(1.0f).AppendCallback(Mark("never"));
  Tween gone = TweenProbe(b, 1.0f, 1.0f);
  gone.Kill();
  Sequence live = Tweens::NewSequence();
  // Covers two kinds of dead child: a killed tween and a default-made handle that never had one.
  live.AppendInterval(0.5f).Append(gone).Insert(0.0f, Tween()).AppendCallback(Mark("end"));
  EXPECT_FLOAT_EQ(live.Duration(), 0.5f) << "the dead children took no place";
  Seconds(1.5f);
  EXPECT_EQ(marks, (std::vector<std::string>{At("end", 0.5f)}));
  EXPECT_FLOAT_EQ(a.value, 1.0f) << "a tween left out of a dead sequence runs on its own";
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SequenceTest, GotoMovesBothWaysWithoutFiringCallbacks) {
  Probe a, b;
  int calls = 0;
  Sequence s = Tweens::NewSequence();
  s.Append(TweenProbe(a, 1.0f, 1.0f).SetEase(Ease::Linear))
      .AppendCallback([&] { ++calls; })
      .Append(TweenProbe(b, 1.0f, 1.0f).SetEase(Ease::Linear))
      .Pause();
  // Passes the callback at 1 s without firing it. The position is 1.5 of 2 s, hence 0.75.
  s.Goto(1.5f);
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_NEAR(b.value, 0.5f, 1e-5f);
  EXPECT_NEAR(s.ElapsedPercentage(), 0.75f, 1e-5f);
  // Jumping back must also return b, which had begun, to its start value.
  s.Goto(0.25f);
  EXPECT_NEAR(a.value, 0.25f, 1e-5f);
  EXPECT_EQ(b.value, 0.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(s.IsPlaying());
  // Plays on from 0.25, so 1.75 s reach the end. The callback now fires, once, as play crosses it.
  s.Play();
  Seconds(1.75f);
  EXPECT_EQ(b.value, 1.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, DelayedCallWaitsThenCalls) {
  int calls = 0;
  Tweens::DelayedCall(0.5f, [&] { ++calls; });
  // Seven frames of 1/16 s; the eighth reaches 0.5 s exactly.
  Seconds(0.4375f);
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  Seconds(1.0f);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine::testing
