// The upgrade zone: the game window's upgrade panel follows the tornado in and out (its
// axis, not only its wide catch volume), other colliders are ignored, and onTriggered
// comes after the panel shows.
#include "game/zones/UpgradeZone.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/game/tornado/CaptureFixture.h"
#include "tests/ui/windows/WindowsFixture.h"

namespace {

using capturetest::kTornadoLayer;
using capturetest::kZoneLayer;
using windows_test::uim::GameWindow;

// Joins the tornado with the window system: the zone under test sits between the two, turning
// contacts with the first into calls on a window of the second.
class UpgradeZoneTest : public capturetest::CaptureTest, public windows_test::WindowKit {
 protected:
  UpgradeZoneTest() {
    // The tag is how the zone tells the tornado from other bodies on the same layer.
    hurricane->GetGameObject().SetTag("Player");
    hurricane->GetTransform().SetPosition({50, 0, 0});
    auto& data = Data<GameWindow>("Game");
    auto* templ = static_cast<GameWindow*>(data._windowTemplate.Get());
    engine::GameObject& panel = engine::GameObject::Create("Upgrades");
    // The panel has to be in the template before the controller is made, so that the window built
    // from it has a panel of its own.
    panel.GetTransform().SetParent(&templ->GetTransform(), false);
    templ->upgradesContainer = &panel;
    auto& controller = Controller(&data, {});

    engine::GameObject& go = engine::GameObject::Create("UpgradeZone");
    // Kept inactive until the controller and the window data are set, as the zone needs both to
    // find its window.
    go.SetActive(false);
    go.SetLayer(kZoneLayer);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {6, 4, 6};
    zone = &go.AddComponent<UpgradeZone>();
    zone->windowsController = &controller;
    zone->gameWindowData = &data;
    go.SetActive(true);
    // This is the panel of the live window, not the one made above for the template; only the live
    // one is shown and hidden.
    upgrades = controller.GetWindow<GameWindow>("Game")->upgradesContainer.Get();
    Step();
  }

  // Another body that touches zones, not tagged as the player.
  engine::GameObject& Stranger() {
    engine::GameObject& go = engine::GameObject::Create("Bird");
    // On the tornado's layer the bird does touch the zone, so only its missing tag can be the
    // reason it is ignored.
    go.SetLayer(kTornadoLayer);
    go.GetTransform().SetPosition({-50, 0, 0});
    go.AddComponent<engine::SphereCollider>().radius = 0.5f;
    return go;
  }
  void MoveTo(engine::GameObject& go, float x) {
    go.GetTransform().SetPosition({x, 0, 0});
    Step();
  }

  UpgradeZone* zone = nullptr;
  engine::GameObject* upgrades = nullptr;
};

TEST_F(UpgradeZoneTest, ThePanelShowsWhileTheTornadoIsInsideAndOtherCollidersAreIgnored) {
  ASSERT_NE(zone->GetGameWindow(), nullptr);
  ASSERT_NE(upgrades, nullptr);
  EXPECT_FALSE(upgrades->ActiveSelf());
  engine::GameObject& bird = Stranger();

  MoveTo(bird, 0);
  EXPECT_FALSE(upgrades->ActiveSelf()) << "only the player opens the panel";
  MoveTo(hurricane->GetGameObject(), 0);
  EXPECT_TRUE(upgrades->ActiveSelf());
  // The bird has been inside all along, so this is a real exit, made while the tornado still
  // stands in the zone.
  MoveTo(bird, -50);
  EXPECT_TRUE(upgrades->ActiveSelf()) << "another collider leaving does not hide it";
  MoveTo(hurricane->GetGameObject(), 50);
  EXPECT_FALSE(upgrades->ActiveSelf());
}

TEST_F(UpgradeZoneTest, EachEntryRaisesOnTriggeredAfterThePanelIsShown) {
  std::vector<bool> shownWhenRaised;
  // Notes the panel's state at the moment of the event; a false would mean the event came before
  // the panel was shown.
  zone->onTriggered.Subscribe([&] { shownWhenRaised.push_back(upgrades->ActiveSelf()); });
  for (int i = 0; i < 2; ++i) {
    MoveTo(hurricane->GetGameObject(), 0);
    MoveTo(hurricane->GetGameObject(), 50);
  }
  EXPECT_EQ(shownWhenRaised, (std::vector<bool>{true, true}));
  EXPECT_EQ(zone->onTriggered.ListenerCount(), 2u) << "the do-nothing listener and the test's";
}

TEST_F(UpgradeZoneTest, OnceTheTornadoHasStoodOnTheAltarSteppingOffHidesThePanel) {
  // The altar spans x -3…3; the catch volume (2 m) touches it from x 5 in.
  int entries = 0;
  zone->onTriggered.Subscribe([&] { ++entries; });
  struct Case {
    float x;
    bool shown;
  };
  // Contact begins at x 3 + 2 = 5, while standing on the altar means the axis itself is within 3.
  // At 4.0 the tornado has not stood on it yet, so the panel stays; at 3.8 it has, so the panel
  // hides despite the contact. Coming back to -2 shows it again. Entries are the moves to 4.5,
  // again to 4.5 after 50, and to 0: three.
  const Case walk[] = {
      {4.5f, true},    // brushing the altar: shown on entry, as long as it touches
      {4.0f, true},    {50.0f, false}, {4.5f, true},   {2.5f, true},  // stood on it
      {3.8f, false},  // stepped off, the volume still touching
      {-2.0f, true},   {-4.0f, false}, {50.0f, false}, {0.0f, true},
  };
  for (const Case c : walk) {
    MoveTo(hurricane->GetGameObject(), c.x);
    EXPECT_EQ(upgrades->ActiveSelf(), c.shown) << "x " << c.x;
  }
  EXPECT_EQ(entries, 3) << "stepping on and off the altar inside the volume is not an entry";
}

TEST_F(UpgradeZoneTest, AZoneWithoutItsWindowSaysWhatToSet) {
  zone->gameWindowData = nullptr;
  engine::GameObject& go = engine::GameObject::Create("Altar");
  go.SetLayer(kZoneLayer);
  auto& box = go.AddComponent<engine::BoxCollider>();
  box.isTrigger = true;
  go.GetTransform().SetPosition({100, 0, 0});
  // Added to an active object with no window data set, so this zone has no window to show. The
  // message must name the field to fill in.
  go.AddComponent<UpgradeZone>();
  MoveTo(hurricane->GetGameObject(), 100);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "set gameWindowData"));
}

}  // namespace
