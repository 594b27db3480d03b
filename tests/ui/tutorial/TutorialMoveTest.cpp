// The move tutorial: the first step of the tornado completes it, once; stopped early it
// no longer listens.
#include "ui/tutorial/TutorialMove.h"

#include <gtest/gtest.h>

#include "game/tornado/MovingComponent.h"
#include "ui/tutorial/TutorialFixture.h"

namespace {

using ToolsAndMechanics::Tutorial::TutorialMove;

class TutorialMoveTest : public tutorialtest::TutorialTest {};

TEST_F(TutorialMoveTest, TheFirstMoveCompletesItOnce) {
  TutorialMove& t = MakeTutorial<TutorialMove>();
  EXPECT_EQ(t.ID(), "TutorialMove");
  ASSERT_TRUE(t.Activate());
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
  const std::size_t listeners = MovingComponent::onMove.ListenerCount();
  ASSERT_TRUE(t.Activate());
  t.Deactivate();
  EXPECT_EQ(MovingComponent::onMove.ListenerCount(), listeners);
  MovingComponent::onMove.Raise();
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(Saved("TutorialMove"));
}

}  // namespace
