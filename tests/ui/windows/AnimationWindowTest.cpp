// A window's open/close animation: "IsOpen" follows the window's state and the closing
// action waits real seconds, even with the game paused.
#include "ui/windows/AnimationWindow.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

namespace {

using ToolsAndMechanics::UserInterfaceManager::AnimationWindow;

// One window object is built inactive in the constructor, so a test can still change its settings
// before SetActive(true) sets the open parameter. Closing clears that parameter at once and runs
// the given action after closeAnimTime, 0.25 s here. The destructor sets the time scale back to 1,
// because it is global and a test may leave it at 0.
class AnimationWindowTest : public testing_support::EngineTest {
 protected:
  AnimationWindowTest() {
    go.SetActive(false);
    animator = &go.AddComponent<engine::Animator>();
    animator->AddParameter("IsOpen");
    window = &go.AddComponent<AnimationWindow>();
    window->closeAnimTime = 0.25f;
  }
  ~AnimationWindowTest() override { engine::Time::SetTimeScale(1.0f); }

  engine::GameObject& go = engine::GameObject::Create("Window");
  engine::Animator* animator = nullptr;
  AnimationWindow* window = nullptr;
};

TEST_F(AnimationWindowTest, EnablingOpensAndClosingWaitsRealSecondsBeforeTheAction) {
  go.SetActive(true);
  EXPECT_TRUE(animator->GetBool("IsOpen"));
  EXPECT_EQ(window->anim.Get(), animator);

  engine::Time::SetTimeScale(0.0f);
  int actions = 0;
  window->CloseWindow([&] { ++actions; });
  EXPECT_FALSE(animator->GetBool("IsOpen"));
  // At 1/60 s a frame, 0.25 s is 15 frames: 14 are too few, 16 are enough, and 30 more show that
  // the action isn't repeated.
  Step(14);
  EXPECT_EQ(actions, 0);
  Step(2);
  EXPECT_EQ(actions, 1);
  Step(30);
  EXPECT_EQ(actions, 1);
}

TEST_F(AnimationWindowTest, AnotherParameterNameIsHonoured) {
  animator->AddParameter("Visible");
  window->animOpenKey = "Visible";
  go.SetActive(true);
  EXPECT_TRUE(animator->GetBool("Visible"));
  EXPECT_FALSE(animator->GetBool("IsOpen"));
}

TEST_F(AnimationWindowTest, ClosingAHiddenWindowActsAtOnce) {
  go.SetActive(true);
  go.SetActive(false);
  int actions = 0;
  // No Step follows, so the action has to run inside CloseWindow itself.
  window->CloseWindow([&] { ++actions; });
  EXPECT_EQ(actions, 1);
}

}  // namespace
