// The glue between a window's "IsOpen" and its authored tweens: forwards on true,
// backwards on false, and a window shown again opens again.
#include "ui/windows/AnimatorTweenDriver.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "support/EngineFixture.h"
#include "tween/CanvasGroupFadeTween.h"

namespace {

using ToolsAndMechanics::UserInterfaceManager::AnimatorTweenDriver;

// A driver turns an Animator bool into playback of a fade, and the tests judge it by the alpha of
// the CanvasGroup. The constructor puts all the components on one inactive panel, so each test
// chooses whether the bool is set before or after the panel wakes.
class AnimatorTweenDriverTest : public testing_support::EngineTest {
 protected:
  // A panel that fades in over half a second of real time while "IsOpen" is true.
  AnimatorTweenDriverTest() {
    panel.SetActive(false);
    animator = &panel.AddComponent<engine::Animator>();
    animator->AddParameter("IsOpen");
    group = &panel.AddComponent<engine::ui::CanvasGroup>();
    auto& fade = panel.AddComponent<TweenComponents::CanvasGroupFadeTween>();
    fade.OverrideValueOnAwake = true;
    fade.SetDuration(0.5f);
    fade.BaseSettings.isTimeIndependent = true;
    driver = &panel.AddComponent<AnimatorTweenDriver>();
    driver->executable = &fade;
  }

  engine::GameObject& panel = engine::GameObject::Create("Panel");
  engine::Animator* animator = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  AnimatorTweenDriver* driver = nullptr;
};

TEST_F(AnimatorTweenDriverTest, PlaysForwardsOnTrueAndBackwardsOnFalse) {
  panel.SetActive(true);
  // Forty frames of 1/60 s are about 0.67 s, longer than the 0.5 s fade, so a fade started by
  // mistake would show.
  Step(40);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f) << "closed: nothing plays";

  animator->SetBool("IsOpen", true);
  // Fifteen of the fade's 30 frames are half way; the wide bounds from 0.2 to 0.8 don't depend on
  // the exact easing.
  Step(15);
  EXPECT_GT(group->Alpha(), 0.2f);
  EXPECT_LT(group->Alpha(), 0.8f);
  Step(20);
  EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

  animator->SetBool("IsOpen", false);
  Step(35);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

TEST_F(AnimatorTweenDriverTest, OtherParametersAreIgnored) {
  animator->AddParameter("IsPulsing");
  panel.SetActive(true);
  animator->SetBool("IsPulsing", true);
  Step(40);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

TEST_F(AnimatorTweenDriverTest, ShownAgainWithTheParameterStillTrueItOpensAgain) {
  // The bool is set while the panel is inactive, so the driver has to read its current value on
  // waking.
  animator->SetBool("IsOpen", true);
  panel.SetActive(true);
  Step(40);
  ASSERT_FLOAT_EQ(group->Alpha(), 1.0f) << "true when woken: opens";
  panel.SetActive(false);
  // Alpha is reset by hand, so a value between the bounds later on means that a new fade is
  // running.
  group->SetAlpha(0.0f);
  panel.SetActive(true);
  Step(15);
  EXPECT_GT(group->Alpha(), 0.2f);
  EXPECT_LT(group->Alpha(), 0.8f) << "fading in, not jumped";
}

TEST_F(AnimatorTweenDriverTest, WithoutSomethingToPlayItSaysWhatToSet) {
  driver->executable = nullptr;
  panel.SetActive(true);
  animator->SetBool("IsOpen", true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "set the tween or sequence it plays"));
}

}  // namespace
