/*
 * Checks a group that starts several tweens together and reports one start and one completion for
 * all of them. Build makes a sleeping parent with one moving child per entry, adds the group last
 * and wakes everything at once, which is when the group collects its members. The tests then drive
 * the group and look at the members through the tweens vector. The first member with the longest
 * duration decides when the group has finished.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenComponentFixture.h"
#include "tween/ChangePositionTween.h"
#include "tween/ChangeScaleTween.h"
#include "tween/TweenGroupExecute.h"

namespace tweentest {
namespace {

using TweenComponents::ChangePositionTween;
using TweenComponents::TweenGroupExecute;

class TweenGroupExecuteTest : public TweenComponentTest {
 protected:
  struct Member {
    float duration;
    float delay;
  };
  // A group object whose children each carry one move; the group collects them at creation.
  TweenGroupExecute& Build(const std::vector<Member>& members) {
    engine::GameObject& go = Sleeping("Group");
    for (std::size_t i = 0; i < members.size(); ++i) {
      engine::GameObject& child = engine::GameObject::Create("Part" + std::to_string(i));
      // Parented before the tween is added, so the tween sits under a sleeping group and wakes
      // together with it.
      child.GetTransform().SetParent(&go.GetTransform(), false);
      ChangePositionTween& t = AddTween<ChangePositionTween>(child, members[i].duration);
      t.SetDelay(members[i].delay);
      t.FinishPosition = {1, 0, 0};
      tweens.push_back(&t);
    }
    TweenGroupExecute& g = go.AddComponent<TweenGroupExecute>();
    go.SetActive(true);
    counter.Watch(g);
    return g;
  }

  // In the same order as the list given to Build, so tweens[i] belongs to members[i]. These are
  // plain pointers and don't notice when a tween is destroyed.
  std::vector<ChangePositionTween*> tweens;
  RunCounter counter;
};

TEST_F(TweenGroupExecuteTest, CollectsTheHierarchyInOrderAndPicksTheFirstLongest) {
  TweenGroupExecute& g = Build({{0.5f, 0.0f}, {1.0f, 0.5f}, {1.0f, 0.0f}});
  ASSERT_EQ(g._tweensToExecute.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(g._tweensToExecute[i].Get(), tweens[i]);
  EXPECT_EQ(g._maxDurationTween.Get(), tweens[1]);
}

// The tracked member waits 0.5 and moves for 1.0, ending at 1.5 s. The third ends at 1.0 s, and
// the group must not report then.
TEST_F(TweenGroupExecuteTest, FinishesWhenTheFirstLongestFinishesWhateverTheDelays) {
  TweenGroupExecute& g = Build({{0.5f, 0.0f}, {1.0f, 0.5f}, {1.0f, 0.0f}});
  g.Execute(true);
  // A member still waiting out its delay counts as playing too.
  for (ChangePositionTween* t : tweens) EXPECT_TRUE(t->CurrentTween().IsPlaying());
  Seconds(1.0f);
  EXPECT_TRUE(tweens[2]->IsCompleted());
  EXPECT_EQ(counter.completed, 0);
  Seconds(0.5f);
  EXPECT_EQ(counter.completed, 1);
  EXPECT_TRUE(g.IsCompleted());
}

// Two runs of two members give two starts and two completions, not four.
TEST_F(TweenGroupExecuteTest, ReportsOncePerRun) {
  TweenGroupExecute& g = Build({{0.5f, 0.0f}, {1.0f, 0.0f}});
  g.Execute(true);
  Seconds(1.0f);
  g.Execute(false);
  EXPECT_FALSE(g.IsStraight());
  Seconds(1.0f);
  EXPECT_EQ(counter.completed, 2);
  EXPECT_EQ(counter.started, 2);
  EXPECT_EQ(tweens[1]->GetTransform().LocalPosition().x, 0.0f);
}

TEST_F(TweenGroupExecuteTest, IgnoresExecuteWithoutALongestTween) {
  TweenGroupExecute& g = Build({{0.5f, 0.0f}, {1.0f, 0.0f}});
  // The group found its longest tween on waking and isn't told to look again, so it is left
  // without one and doesn't start the other member either.
  engine::DestroyImmediate(*tweens[1]);
  g.Execute(true);
  EXPECT_EQ(counter.started, 0);
  EXPECT_FALSE(tweens[0]->CurrentTween().IsActive());
}

TEST_F(TweenGroupExecuteTest, FindsTheLongestAgainWhenAsked) {
  TweenGroupExecute& g = Build({{0.5f, 0.0f}, {1.0f, 0.0f}});
  g._findMaxDurationTweenOnExecute = true;
  // Changed after waking, when the second member was already the choice. The new search has to
  // pick this one, moving the completion from 1 s to 2 s.
  tweens[0]->SetDuration(2.0f);
  g.Execute(true);
  EXPECT_EQ(g._maxDurationTween.Get(), tweens[0]);
  Seconds(1.0f);
  EXPECT_EQ(counter.completed, 0);
  Seconds(1.0f);
  EXPECT_EQ(counter.completed, 1);
}

TEST_F(TweenGroupExecuteTest, StopRewindsEveryMember) {
  TweenGroupExecute& g = Build({{1.0f, 0.0f}, {1.0f, 0.0f}});
  g.Execute(true);
  Seconds(0.5f);
  g.Stop();
  // Long enough for a run that had not really stopped to finish and be counted.
  Seconds(1.0f);
  for (ChangePositionTween* t : tweens) EXPECT_EQ(t->GetTransform().LocalPosition().x, 0.0f);
  EXPECT_EQ(counter.completed, 0);
}

TEST_F(TweenGroupExecuteTest, AuthoredListIsKeptAndCollectingAddsOnlyNewOnes) {
  engine::GameObject& go = Sleeping("Group");
  engine::GameObject& child = engine::GameObject::Create("Child");
  child.GetTransform().SetParent(&go.GetTransform(), false);
  auto& scale = AddTween<TweenComponents::ChangeScaleTween>(child, 0.5f);
  auto& move = AddTween<ChangePositionTween>(go, 1.0f);
  TweenGroupExecute& g = go.AddComponent<TweenGroupExecute>();
  // Collecting drops the empty entry, doesn't list the scale tween twice, and adds the move found
  // on the group's own object after it.
  g._tweensToExecute = {&scale, nullptr};
  g._getTweensOnAwake = true;
  go.SetActive(true);
  ASSERT_EQ(g._tweensToExecute.size(), 2u);
  EXPECT_EQ(g._tweensToExecute[0].Get(), &scale);
  EXPECT_EQ(g._tweensToExecute[1].Get(), &move);
}

}  // namespace
}  // namespace tweentest
