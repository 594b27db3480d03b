/*
 * Covers how a sequence plays its steps one after another: order and direction, interruption,
 * stopping, and odd lists that are empty, have gaps or contain the sequence itself. Build makes a
 * sequence of half-second moves whose start events append to a shared list, while a counter tracks
 * how often the sequence itself starts and completes. The tests then advance the clock in
 * multiples of the step length and compare both records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenComponentFixture.h"
#include "tween/ChangePositionTween.h"
#include "tween/Sequence.h"

namespace tweentest {
namespace {

using TweenComponents::ChangePositionTween;
using TweenComponents::Sequence;

class TweenSequenceTest : public TweenComponentTest {
 protected:
  // A sequence of `count` half-second moves, each on its own object, that records which
  // step starts (by name) and in which direction.
  Sequence& Build(int count) {
    // The object stays inactive until the list is full, so the sequence wakes with its steps in
    // place.
    engine::GameObject& go = Sleeping("Sequence");
    Sequence& s = go.AddComponent<Sequence>();
    for (int i = 1; i <= count; ++i) {
      const std::string name = "Step" + std::to_string(i);
      ChangePositionTween& step = AddTween<ChangePositionTween>(engine::GameObject::Create(name), 0.5f);
      step.FinishPosition = {1, 0, 0};
      // Name and direction are recorded at the moment a step starts, so a restarted step shows up
      // as a second entry.
      step.OnStarted.runtime.Subscribe(
          [this, name, &step] { starts.push_back(name + (step.IsStraight() ? "+" : "-")); });
      s.SequenceList.emplace_back(&step);
    }
    go.SetActive(true);
    counter.Watch(s);
    return s;
  }

  std::vector<std::string> starts;
  RunCounter counter;
};

TEST_F(TweenSequenceTest, ForwardRunPlaysTheStepsInOrderAndReportsOnce) {
  Sequence& s = Build(3);
  s.Execute(true);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_EQ(starts, (std::vector<std::string>{"Step1+"}));
  // Step 2 starts in the same frame in which step 1 ends; no extra frame is needed between steps.
  Seconds(0.5f);
  EXPECT_EQ(starts, (std::vector<std::string>{"Step1+", "Step2+"}));
  Seconds(1.0f);
  EXPECT_EQ(starts, (std::vector<std::string>{"Step1+", "Step2+", "Step3+"}));
  EXPECT_EQ(counter.completed, 1);
  EXPECT_TRUE(s.IsCompleted());
  EXPECT_FALSE(s.IsPlaying());
  // The finished run lets go of its last step, so there is no current executable any more.
  EXPECT_TRUE(engine::IsNull(s.CurrentExecutable()));
}

TEST_F(TweenSequenceTest, BackwardRunPlaysTheStepsLastToFirstEachForwards) {
  Sequence& s = Build(3);
  s.Execute(false);
  Seconds(1.5f);
  EXPECT_EQ(starts, (std::vector<std::string>{"Step3+", "Step2+", "Step1+"}));
  EXPECT_EQ(counter.completed, 1);
  // The sequence remembers the direction it was given, unlike a single tween, which reads straight
  // after a backward run too.
  EXPECT_FALSE(s.IsStraight());
}

TEST_F(TweenSequenceTest, UninterruptibleRunIgnoresExecute) {
  Sequence& s = Build(2);
  s.CanBeInterrupted = false;
  s.Execute(true);
  Seconds(0.25f);
  s.Execute(false);
  EXPECT_EQ(starts, (std::vector<std::string>{"Step1+"}));
  EXPECT_EQ(counter.started, 1);
  // With the 0.25 s already played this makes 1 s, the length of two steps, so the ignored call
  // did not delay or restart the run.
  Seconds(0.75f);
  EXPECT_EQ(counter.completed, 1);
}

TEST_F(TweenSequenceTest, InterruptedRunRestartsAndTheDetachedStepPlaysOn) {
  Sequence& s = Build(2);
  // The cast down is valid because Build fills the list with ChangePositionTween steps only.
  auto& second = static_cast<ChangePositionTween&>(*s.SequenceList[1]);
  s.Execute(true);
  Seconds(0.75f);  // step 2 is halfway
  s.Execute(false);
  EXPECT_EQ(starts.back(), "Step2+") << "the backward run starts with the last step again";
  EXPECT_EQ(s.CurrentExecutable().Get(), &second);
  // The backward run gives step 2 its full half second again, so step 1 starts at 1.25 s and the
  // run ends at 1.75 s. The abandoned forward run counts as started but not as completed.
  Seconds(0.5f);
  EXPECT_EQ(starts, (std::vector<std::string>{"Step1+", "Step2+", "Step2+", "Step1+"}));
  Seconds(0.5f);
  EXPECT_EQ(counter.completed, 1);
  EXPECT_EQ(counter.started, 2);
}

TEST_F(TweenSequenceTest, StopDetachesSoTheRunNeverEnds) {
  Sequence& s = Build(2);
  s.Execute(true);
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  // Twice the length of the full run. Step 2 does not start, as the stopped sequence no longer
  // follows the end of step 1.
  Seconds(2.0f);
  EXPECT_EQ(starts, (std::vector<std::string>{"Step1+"}));
  EXPECT_EQ(counter.completed, 0);
}

TEST_F(TweenSequenceTest, EmptyListIgnoresExecute) {
  Sequence& s = Build(0);
  s.Execute(true);
  EXPECT_EQ(counter.started, 0);
  EXPECT_FALSE(s.IsPlaying());
}

TEST_F(TweenSequenceTest, ItselfAsAStepLogsTheInfiniteLoopAndStalls) {
  Sequence& s = Build(1);
  // The list is now Step1 and then the sequence. The error comes once, when the second entry is
  // reached after 0.5 s. Nothing completes that entry, so the run stays in the playing state.
  s.SequenceList.emplace_back(&s);
  s.Execute(true);
  Seconds(1.0f);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Infinite loop! Sequence on object (Sequence) is trying to execute itself!"}));
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_EQ(counter.completed, 0);
}

TEST_F(TweenSequenceTest, MissingStepIsSkippedWithAWarning) {
  Sequence& s = Build(2);
  // The gap sits between the two moves, at index 1, which is the number the warning gives.
  // Skipping takes no time, so two moves still finish in 1 s.
  s.SequenceList.insert(s.SequenceList.begin() + 1, nullptr);
  s.Execute(true);
  Seconds(1.0f);
  EXPECT_EQ(starts, (std::vector<std::string>{"Step1+", "Step2+"}));
  EXPECT_EQ(counter.completed, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "skips step 1"));
}

TEST_F(TweenSequenceTest, ExecuteOnEnableRunsTheAuthoredDirection) {
  engine::GameObject& go = Sleeping("Intro");
  Sequence& s = go.AddComponent<Sequence>();
  ChangePositionTween& step = AddTween<ChangePositionTween>(engine::GameObject::Create("Step"), 0.5f);
  s.SequenceList.emplace_back(&step);
  s.ExecuteOnEnable = true;
  // Set before activation, because enabling the object is what starts the run.
  s.StraightOnEnable = false;
  go.SetActive(true);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_FALSE(s.IsStraight());
}

TEST_F(TweenSequenceTest, NestedSequenceIsOneStep) {
  Sequence& inner = Build(2);
  engine::GameObject& go = Sleeping("Outer");
  Sequence& outer = go.AddComponent<Sequence>();
  ChangePositionTween& last = AddTween<ChangePositionTween>(engine::GameObject::Create("Last"), 0.5f);
  last.OnStarted.runtime.Subscribe([this] { starts.push_back("Last"); });
  outer.SequenceList = {&inner, &last};
  go.SetActive(true);
  // Watch captures the address of the counter, so the counter must stay in place while the runs it
  // watches can still report.
  RunCounter outerRuns;
  outerRuns.Watch(outer);
  outer.Execute(false);
  Seconds(1.5f);
  // Only the outer order is reversed. The inner sequence plays forwards, Step1 before Step2, and
  // takes 1 s of the 1.5 s.
  EXPECT_EQ(starts, (std::vector<std::string>{"Last", "Step1+", "Step2+"}));
  EXPECT_EQ(outerRuns.completed, 1);
}

}  // namespace
}  // namespace tweentest
