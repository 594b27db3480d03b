// The move tutorial: the first step of the tornado completes it, once; stopped early it
// no longer listens. Its hand drags where the thumb steers, only over the game window.
#include "ui/tutorial/TutorialMove.h"

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/tornado/MovingComponent.h"
#include "tests/ui/windows/WindowsFixture.h"
#include "ui/tutorial/TutorialFixture.h"
#include "ui/windows/GameWindow.h"

namespace {

using ToolsAndMechanics::Tutorial::TutorialMove;

// Drives the move tutorial through the static onMove event, first without a hand and then with a
// HandPointer and a two-window controller. Listener counts taken around Activate show when the
// tutorial takes and drops its subscription, while the inherited completion counter and saved flag
// show the outcome. The hand tests switch windows and step frames in between, because what the
// hand shows depends on both.
class TutorialMoveTest : public tutorialtest::TutorialTest {};

TEST_F(TutorialMoveTest, TheFirstMoveCompletesItOnce) {
  TutorialMove& t = MakeTutorial<TutorialMove>();
  EXPECT_EQ(t.ID(), "TutorialMove");
  ASSERT_TRUE(t.Activate());
  // Counted after Activate, so the tutorial's own listener is included and completing must lower
  // the number by exactly one.
  const std::size_t listeners = MovingComponent::onMove.ListenerCount();
  MovingComponent::onMove.Raise();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Saved("TutorialMove"));
  EXPECT_EQ(MovingComponent::onMove.ListenerCount(), listeners - 1);
  MovingComponent::onMove.Raise();
  EXPECT_EQ(completions, 1);
}

TEST_F(TutorialMoveTest, DeactivatedBeforeAnyMoveItStopsListening) {
  TutorialMove& t = MakeTutorial<TutorialMove>();
  // Counted before Activate, unlike in the test above, so Deactivate has to bring the count back
  // to this same number.
  const std::size_t listeners = MovingComponent::onMove.ListenerCount();
  ASSERT_TRUE(t.Activate());
  t.Deactivate();
  EXPECT_EQ(MovingComponent::onMove.ListenerCount(), listeners);
  MovingComponent::onMove.Raise();
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(Saved("TutorialMove"));
}

class TutorialMoveHandTest : public tutorialtest::TutorialTest, public windows_test::WindowKit {
 protected:
  // The hand gets its image before Init and is then hidden, so it shows only if the tutorial
  // brings it up. The controller begins on Start, away from the game window.
  TutorialMoveHandTest() {
    auto& go = engine::GameObject::Create("Hand");
    go.AddComponent<engine::ui::RectTransform>();
    auto& image = go.AddComponent<engine::ui::Image>();
    hand = &go.AddComponent<ToolsAndMechanics::Tutorial::HandPointer>();
    hand->_image = &image;
    hand->Init();
    go.SetActive(false);
    auto& start = Data("Start");
    auto& game = Data<windows_test::uim::GameWindow>("Game");
    controller = &Controller(&start, {&start, &game});
  }
  bool HandShown() const { return hand->GetGameObject().ActiveSelf(); }
  float HandY() const { return hand->GetTransform().Position().y; }

  ToolsAndMechanics::Tutorial::HandPointer* hand = nullptr;
  windows_test::uim::WindowsController* controller = nullptr;
};

TEST_F(TutorialMoveHandTest, TheHandDragsOnlyOverTheGameWindowAndGoesWithTheFirstMove) {
  TutorialMove& t = MakeTutorial<TutorialMove>();
  t._hand = hand;
  ASSERT_TRUE(t.Activate());
  Step(30);
  EXPECT_FALSE(HandShown()) << "over the start window the joystick cannot steer yet";

  controller->SetWindow("Game", false);
  Step(2);
  ASSERT_TRUE(HandShown());
  EXPECT_TRUE(t.ShowsDrag());
  // Sampled two frames after the window opens, near the start of the stroke, as the base for the
  // rise measured below.
  const float low = HandY();
  EXPECT_LT(low, engine::Screen::Height() * 0.5f) << "in the lower half, under the thumb";
  Step(50);
  EXPECT_GT(HandY(), low + 20.0f) << "the hand strokes upwards";

  controller->SetWindow("Start", false);
  Step(2);
  EXPECT_FALSE(HandShown()) << "leaving the game window hides it";
  controller->SetWindow("Game", false);
  Step(2);
  EXPECT_TRUE(HandShown());

  MovingComponent::onMove.Raise();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(HandShown());
  // The game window is still current here, so only the completion can be what keeps the hand
  // hidden.
  Step(120);
  EXPECT_FALSE(HandShown()) << "a completed tutorial never shows it again";
}

}  // namespace
