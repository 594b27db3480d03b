// Showing and hiding through a tween: a show switches the object on at once and plays
// forwards, a hide plays backwards and switches it off when done, a repeated request only
// replaces the completion callback, and without a tween the change completes at once.
#include <gtest/gtest.h>

#include "HudKit.h"
#include "support/EngineFixture.h"

namespace hudtest {
namespace {

using Callback = UITweenComponentActivateable::Callback;

// The widget is a single object holding a scale tween and the component that drives it, and it
// plays its first show as the constructor switches it on. Most tests therefore let that show run
// out before they ask for a change. They then step part of the way or past the end, and judge the
// result by the object's scale, its active flag, the callback counters and the number of tween
// starts.
class UITweenComponentActivateableTest : public testing_support::EngineTest {
 protected:
  UITweenComponentActivateableTest() {
    engine::GameObject& go = engine::GameObject::Create("Widget");
    // Off while the tween is set up, because its start value and its play on enable matter from
    // the moment the object is switched on.
    go.SetActive(false);
    pop = &go.AddComponent<TweenComponents::ChangeScaleTween>();
    pop->StartScale = glm::vec3(0.0f);
    pop->OverrideValueOnAwake = true;
    pop->SetDuration(kCapacityShowSeconds);
    pop->SetEaseType(engine::Ease::Linear);
    pop->SetExecuteOnEnable(true);
    pop->OnStarted.runtime.Subscribe([this] { ++runs; });
    widget = &go.AddComponent<UITweenComponentActivateable>();
    go.SetActive(true);
  }
  // Counts 60 frames to the second and adds two to be past the end: 0.25 s gives 15 + 2 = 17
  // frames.
  void Seconds(float s) { Step(static_cast<int>(s * 60.0f) + 2); }
  // The callback holds a reference, so the counter must outlive the animation it is passed to.
  Callback Count(int& calls) {
    return Callback::Lambda([&calls] { ++calls; });
  }
  engine::GameObject& Go() const { return widget->GetGameObject(); }
  float Scale() const { return Go().GetTransform().LocalScale().x; }

  TweenComponents::ChangeScaleTween* pop = nullptr;
  UITweenComponentActivateable* widget = nullptr;
  int runs = 0;
};

TEST_F(UITweenComponentActivateableTest, TakesTheTweenOnItsObjectAndItsShowOnEnableAsTheState) {
  EXPECT_EQ(widget->_tweenBase.Get(), pop);
  EXPECT_TRUE(widget->expectedState);
  Seconds(kCapacityShowSeconds);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(UITweenComponentActivateableTest, AHidePlaysBackwardsThenSwitchesOffAndCallsBack) {
  Seconds(kCapacityShowSeconds);
  int hidden = 0;
  widget->SetActiveState(false, Count(hidden));
  EXPECT_TRUE(Go().ActiveSelf()) << "off only once the animation is done";
  // Five of about fifteen frames, so the scale is partway down from 1 to 0.
  Step(5);
  EXPECT_GT(Scale(), 0.0f);
  EXPECT_LT(Scale(), 1.0f);
  EXPECT_EQ(hidden, 0);
  Seconds(kCapacityShowSeconds);
  EXPECT_FALSE(Go().ActiveSelf());
  EXPECT_EQ(hidden, 1);
}

TEST_F(UITweenComponentActivateableTest, ASecondHideOnlyReplacesTheCallback) {
  Seconds(kCapacityShowSeconds);
  // Taken after the show on enable, so that run is not counted as part of the hide.
  const int before = runs;
  int first = 0;
  int second = 0;
  widget->SetActiveState(false, Count(first));
  Step(3);
  widget->SetActiveState(false, Count(second));
  EXPECT_EQ(runs, before + 1) << "the hide animation runs once";
  Seconds(kCapacityShowSeconds);
  EXPECT_FALSE(Go().ActiveSelf());
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(UITweenComponentActivateableTest, AShowSwitchesOnAtOnceAndPlaysForwards) {
  widget->SetActiveState(false, {});
  Seconds(kCapacityShowSeconds);
  ASSERT_FALSE(Go().ActiveSelf());
  int shown = 0;
  widget->SetActiveState(true, Count(shown));
  // Switching the object on also meets the tween's play on enable; the callback must still come
  // just once.
  EXPECT_TRUE(Go().ActiveSelf());
  Seconds(kCapacityShowSeconds);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(Go().ActiveSelf()) << "a completed show does not switch it off";
}

TEST_F(UITweenComponentActivateableTest, AShowDuringAHideStopsTheHide) {
  Seconds(kCapacityShowSeconds);
  widget->SetActiveState(false, {});
  Step(3);
  widget->SetActiveState(true, {});
  // Twice the tween's length, so a hide still running would have had time to switch the object
  // off.
  Seconds(kCapacityShowSeconds * 2.0f);
  EXPECT_TRUE(Go().ActiveSelf());
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(UITweenComponentActivateableTest, WithoutATweenTheChangeCompletesAtOnce) {
  engine::GameObject& go = engine::GameObject::Create("Plain");
  auto& plain = go.AddComponent<UITweenComponentActivateable>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "_tweenBase"));
  int hidden = 0;
  plain.SetActiveState(true, {});
  // The show before it makes this hide a real change of state; no step follows, so the callback
  // has to run inside the call.
  plain.SetActiveState(false, Count(hidden));
  EXPECT_FALSE(go.ActiveSelf());
  EXPECT_EQ(hidden, 1);
}

}  // namespace
}  // namespace hudtest
