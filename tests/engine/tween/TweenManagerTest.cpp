/*
 * Checks how the manager ends, counts and stores tweens: when a target dies, on kills by target,
 * by id or all at once, from inside callbacks, and across two engines. The tests keep handles and
 * probes, step time, then see whether values still change and handles still answer. Handles used
 * inside callbacks are declared before the tweens that capture them, because the callback reads
 * the handle when it runs.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"

namespace engine::testing {
namespace {

class TweenManagerTest : public TweenFixture {};

TEST_F(TweenManagerTest, ATweenWhoseTargetDiesIsDroppedWithoutTouchingIt) {
  GameObject& owner = GameObject::Create("owner");
  Probe p;
  int completions = 0, kills = 0;
  Tween t = TweenProbe(p, 1.0f, 1.0f).SetTarget(owner).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
  Seconds(0.25f);
  // Remembers the count so that later steps, and the explicit Complete and Rewind, can be shown to
  // write nothing more. Losing the target runs neither the completion nor the kill callback.
  const int writes = p.writes;
  DestroyImmediate(owner);
  Seconds(1.0f);
  t.Complete();
  t.Rewind();
  EXPECT_EQ(p.writes, writes);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(kills, 0);
}

TEST_F(TweenManagerTest, ATransformDestroyedAtTheEndOfTheFrameEndsItsMove) {
  GameObject& go = GameObject::Create("mover");
  // No SetTarget call is made; the move is tied to its transform by itself.
  Tween t = Tweens::Move(go.GetTransform(), {5, 0, 0}, 1.0f);
  Seconds(0.25f);
  Destroy(go);
  Seconds(1.0f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Tweens::Manager().ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, KillsByTargetAndId) {
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  Probe pa1, pa2, pb, pInt, pString;
  TweenProbe(pa1, 1.0f, 1.0f).SetTarget(a);
  TweenProbe(pa2, 1.0f, 1.0f).SetTarget(a);
  Tween onB = TweenProbe(pb, 1.0f, 1.0f).SetTarget(b);
  TweenProbe(pInt, 1.0f, 1.0f).SetId(7);
  TweenProbe(pString, 1.0f, 1.0f).SetId("blink");
  Seconds(0.5f);
  // Completing on kill jumps both values to 1 halfway through, and the result is the number
  // killed.
  EXPECT_EQ(Tweens::Kill(a, true), 2);
  EXPECT_EQ(pa1.value, 1.0f);
  EXPECT_EQ(pa2.value, 1.0f);
  EXPECT_EQ(Tweens::KillById(7), 1);
  EXPECT_EQ(Tweens::KillById(8), 0);
  EXPECT_EQ(Tweens::KillById("blink"), 1);
  EXPECT_EQ(Tweens::KillById("other"), 0);
  // Kills by id do not complete, so these values must stay where the kill left them, while the
  // tween on b runs to its end.
  const float intAt = pInt.value, stringAt = pString.value;
  Seconds(1.0f);
  EXPECT_EQ(pInt.value, intAt);
  EXPECT_EQ(pString.value, stringAt);
  EXPECT_EQ(pb.value, 1.0f);
  EXPECT_FALSE(onB.IsActive());
}

TEST_F(TweenManagerTest, CallbacksMayKillAndStartTweensWhileTheManagerUpdates) {
  Probe first, victim, started, self;
  Tween chained;
  Tween victimTween = TweenProbe(victim, 1.0f, 2.0f).SetEase(Ease::Linear);
  Tween selfKilling;
  // The handle is captured by reference and assigned only when the chain has been built. That
  // works because the update callback first runs in a later step.
  selfKilling = TweenProbe(self, 1.0f, 2.0f).SetEase(Ease::Linear).OnUpdate([&] {
    if (self.value >= 0.25f) selfKilling.Kill();
  });
  TweenProbe(first, 1.0f, 0.5f).OnComplete([&] {
    victimTween.Kill();
    // Kills with completion from inside the tween's own completion, which must not run the
    // callback again.
    chained = TweenProbe(started, 1.0f, 0.5f).OnComplete([&] { chained.Kill(true); });
  });
  Seconds(0.5f);
  EXPECT_FALSE(victimTween.IsActive());
  EXPECT_TRUE(chained.IsPlaying());
  const float victimAt = victim.value;
  Seconds(1.0f);
  EXPECT_EQ(victim.value, victimAt);
  EXPECT_EQ(started.value, 1.0f);
  // At 1 unit in 2 s the value is 0.25 after 0.5 s, and the kill from its own update keeps it
  // there.
  EXPECT_NEAR(self.value, 0.25f, 1e-5f);
  EXPECT_EQ(Tweens::Manager().ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, KillAllWithCompletionRunsEachCompletionOnceEvenWhenTheyKillEachOther) {
  Probe a, b;
  int completions = 0;
  Tween tb;
  // Completing a kills b with completion while KillAll is still at work. Two completions in all
  // show that b is not completed a second time.
  TweenProbe(a, 1.0f, 1.0f).OnComplete([&] {
    ++completions;
    tb.Kill(true);
  });
  tb = TweenProbe(b, 1.0f, 1.0f).OnComplete([&] { ++completions; });
  // No frame has been stepped, so tweens that never ran still get their end values.
  Tweens::KillAll(true);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(Tweens::Manager().ActiveCount(), 0u);
  EXPECT_EQ(a.value, 1.0f);
  EXPECT_EQ(b.value, 1.0f);
}

TEST_F(TweenManagerTest, ReservedCapacityHoldsThatManyTweensWithoutGrowing) {
  Tweens::SetCapacity(500, 250);
  TweenManager& m = Tweens::Manager();
  EXPECT_EQ(m.TweenerCapacity(), 500u);
  EXPECT_EQ(m.SequenceCapacity(), 250u);
  GameObject& go = GameObject::Create("crowd");
  for (int i = 0; i < 500; ++i) Tweens::Scale(go.GetTransform(), 2.0f, 1.0f);
  // Each sequence holds only an interval, which takes no tweener slot; the 500 slots are already
  // full.
  for (int i = 0; i < 250; ++i) Tweens::NewSequence().AppendInterval(1.0f);
  Seconds(0.5f);
  EXPECT_EQ(m.TweenerCapacity(), 500u);
  EXPECT_EQ(m.SequenceCapacity(), 250u);
  EXPECT_EQ(m.ActiveCount(), 750u);
  Seconds(1.0f);
  EXPECT_EQ(m.ActiveCount(), 0u);
  // The second batch must reuse the slots freed by the first, since the capacity may not grow.
  for (int i = 0; i < 500; ++i) Tweens::Scale(go.GetTransform(), 1.0f, 1.0f);
  EXPECT_EQ(m.TweenerCapacity(), 500u);
}

// Runs without the fixture because it needs to end one engine and start another itself.
TEST(TweenManagerLifetime, HandlesOfAnEarlierEngineAreDead) {
  float value = 0.0f;
  auto make = [&] { return Tweens::To<float>([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0f); };
  Tween old;
  {
    Engine first;
    old = make();
    EXPECT_TRUE(old.IsActive());
  }
  EXPECT_FALSE(old.IsActive());
  Engine second;
  Tween fresh = make();
  // The new tween gets the same slot index as the old one, so the index alone cannot tell them
  // apart. The old handle must stay dead, and killing through it must not reach the new tween.
  EXPECT_EQ(old.Id().index, fresh.Id().index);
  EXPECT_FALSE(old.IsActive());
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
}  // namespace engine::testing
