// The trash tutorial: it leads to the first trash zone the tornado can lift, switches to
// "Clear the Ocean" at the first grab, completes when the zone is cleared, completes at
// once when no zone can be lifted, and ends with one warning naming itself when its zone
// disappears, the chain going on.
#include "ui/tutorial/TutorialClearTrash.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "tests/ui/windows/WindowsFixture.h"
#include "ui/tutorial/TutorialFixture.h"
#include "ui/tutorial/TutorialMove.h"
#include "ui/windows/GameWindow.h"

namespace {

using ToolsAndMechanics::Tutorial::TutorialClearTrash;

class TutorialClearTrashTest : public tutorialtest::TutorialTest {
 protected:
  // Makes a zone holding one piece of trash. Activation comes last, after the required power and
  // the trash are in place, because a tutorial picks its zone by that power.
  TrashZone& MakeTrash(const std::string& name, int requiredPower = 1) {
    auto& box = MakeZoneBox(name, {0, 0, 0}, {10, 10, 10});
    TrashZone& zone = box.GetGameObject().AddComponent<TrashZone>();
    zone.requeredPower = requiredPower;
    MakePickable({0, 0, 0}, MakeStats(), ::PickableType::Trash, &box.GetTransform());
    box.GetGameObject().SetActive(true);
    return zone;
  }
};

TEST_F(TutorialClearTrashTest, LeadsToTheFirstLiftableZoneThenWaitsForItToBeCleared) {
  // Made before the liftable zone, so simply taking the first zone found would fail the test.
  MakeTrash("Too Heavy", 3);
  TrashZone& zone = MakeTrash("Bay");
  TutorialClearTrash& t = MakeTutorial<TutorialClearTrash>();
  ASSERT_TRUE(t.Activate());
  EXPECT_EQ(t.zone.Get(), &zone) << "the one the tornado can lift";
  EXPECT_EQ(Caption(), "Move to Trash");
  EXPECT_TRUE(PointerShown());
  EXPECT_EQ(PointedAt(), &zone.GetTransform());

  // Raises the event alone; no trash is taken, so the zone stays uncleared and the tutorial has to
  // keep waiting.
  zone.onGrab.Invoke();
  EXPECT_EQ(Caption(), "Clear the Ocean");
  EXPECT_FALSE(PointerShown());
  zone.onGrab.Invoke();
  EXPECT_EQ(Caption(), "Clear the Ocean") << "later grabs change nothing";
  EXPECT_EQ(completions, 0);

  zone.ForceComplete();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Saved("TutorialClearTrash"));
  // A finished tutorial switches its own object off.
  EXPECT_FALSE(t.GetGameObject().ActiveSelf());
  EXPECT_EQ(zone.onGrab.Count(), 0u) << "nothing of it keeps listening";
}

// Joins the trash world with the window kit, so a running tutorial and a window controller can be
// watched together.
class TutorialCaptionWindowsTest : public TutorialClearTrashTest, public windows_test::WindowKit {};

TEST_F(TutorialCaptionWindowsTest, TheCaptionPanelGivesWayToAnyWindowInFrontOfTheGame) {
  auto& game = Data<windows_test::uim::GameWindow>("Game");
  auto& settings = Data("Settings");
  auto& controller = Controller(&game, {&game, &settings});
  MakeTrash("Bay");
  TutorialClearTrash& t = MakeTutorial<TutorialClearTrash>();
  engine::GameObject& panel = engine::GameObject::Create("Panel");
  // Assigned before activation. This panel is what gets hidden, while the tutorial's own object
  // stays on and keeps its step.
  t._innerThings = &panel;
  ASSERT_TRUE(t.Activate());
  Step(2);
  EXPECT_TRUE(panel.ActiveSelf());
  controller.SetWindow("Settings", false);
  // Opening a window does not touch the panel directly; the tutorial follows the current window as
  // frames pass, so each switch needs steps before the check.
  Step(2);
  EXPECT_FALSE(panel.ActiveSelf()) << "the settings window is not written over";
  EXPECT_EQ(Caption(), "Move to Trash") << "the step goes on behind it";
  controller.SetWindow("Game", false);
  Step(2);
  EXPECT_TRUE(panel.ActiveSelf());
}

TEST_F(TutorialClearTrashTest, WithNothingTheTornadoCanLiftItCompletesAtOnce) {
  MakeTrash("Too Heavy", 3);
  TutorialClearTrash& t = MakeTutorial<TutorialClearTrash>();
  t.Activate();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Warnings("TutorialClearTrash"), 0) << "nothing to teach is not a fault";
}

TEST_F(TutorialClearTrashTest, AZoneThatDisappearsEndsItWithOneWarningAndTheChainGoesOn) {
  TrashZone& zone = MakeTrash("Bay");
  TutorialClearTrash& t = MakeTutorial<TutorialClearTrash>();
  auto& next = MakeTutorial<ToolsAndMechanics::Tutorial::TutorialMove>();
  // Switched off so that it can only be running later if the first tutorial's completion started
  // it.
  next.GetGameObject().SetActive(false);
  // Adds a call by method name, beside the counting listener that MakeTutorial put in the runtime
  // list. The second tutorial counts into the same total, so a total of 1 also shows that it has
  // not completed.
  t.onComplete.calls.push_back({engine::Ref<engine::Object>(&next), "ActivateMe"});
  ASSERT_TRUE(t.Activate());
  engine::Engine::Get().Destroy(zone.GetGameObject());
  Step(2);
  EXPECT_EQ(Warnings("TutorialClearTrash"), 1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(next.IsRunning());
  // Further frames with the zone still gone must not log the warning again.
  Step(2);
  EXPECT_EQ(Warnings("TutorialClearTrash"), 1);
}

}  // namespace
