// The upgrade tutorial: gold on hand equal to the price goes straight to "Upgrade
// Tornado"; too little gold on hand and on the pile shows an empty caption until the pile
// receives gold; "Grab Gold" holds until the gold covers the price; at the altar the
// shadow leaves only the Force button open with the hand on it, a tap outside buys
// nothing, and a tap on it buys the level and completes the tutorial. A Force level
// bought before completes it at once.
#include "ui/tutorial/TutorialGetUpgrade.h"

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/zones/UpgradeZone.h"
#include "ui/tutorial/ShadowOverlay.h"
#include "ui/tutorial/TutorialFixture.h"
#include "util/ExtensionUiRect.h"

namespace {

using ToolsAndMechanics::Tutorial::HandPointer;
using ToolsAndMechanics::Tutorial::ShadowingComplex;
using ToolsAndMechanics::Tutorial::ShadowOverlay;
using ToolsAndMechanics::Tutorial::TutorialGetUpgrade;
using Tarvell::Upgrade::UpgradeKeys;

// Adds to the gold-road world a small HUD with an upgrade panel, the shadow and the hand, plus an
// altar. The panel, the shadow and the hand start switched off, so a test can tell which of them
// the tutorial or the altar brought up.
class TutorialGetUpgradeTest : public tutorialtest::GoldRoadTutorialTest {
 protected:
  TutorialGetUpgradeTest() {
    engine::GameObject& hud = engine::GameObject::Create("HUD");
    hud.AddComponent<engine::ui::CanvasScaler>();
    hud.AddComponent<engine::ui::Canvas>().FitToScreen();
    altar = &engine::GameObject::Create("Altar").AddComponent<UpgradeZone>();

    panel = &Element(hud, "Upgrades", {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->SetActive(false);
    // The two buttons differ in key and height alone: Capacity at +200 and Force at -200 canvas
    // units. Having both lets a test show that the shadow blocks one and leaves the other open.
    for (UpgradeKeys key : {UpgradeKeys::Capacity, UpgradeKeys::Force}) {
      engine::GameObject& go = Element(*panel, "Button", {0.5f, 0.5f}, {200, 100},
                                       {0, key == UpgradeKeys::Force ? -200.0f : 200.0f});
      go.AddComponent<engine::ui::Image>();
      go.AddComponent<engine::ui::Button>();
      auto& b = go.AddComponent<UpgradeBtn>();
      // The panel above them is already off, so these fields are set before a button becomes
      // active.
      b._upgradeSystem = upgrades;
      b.resourcesManager = resources;
      b._upgradeKey = key;
      if (key == UpgradeKeys::Force) force = &b;
    }

    // Made after the panel, so it is a later sibling and lies over the buttons; otherwise they
    // would get the touches first.
    engine::GameObject& shade = Element(hud, "Shadow", {0, 0}, {0, 0}, {0, 0});
    // Element gives both anchors the same point. Spreading them to opposite corners with a zero
    // size makes the shadow cover the whole canvas.
    engine::ui::RectTransform::Ensure(shade).SetAnchors({0, 0}, {1, 1});
    shade.AddComponent<ShadowOverlay>().color = {0, 0, 0, 0.7f};
    shadow = &shade.AddComponent<ShadowingComplex>();
    engine::GameObject& root = Element(shade, "Cutouts", {0.5f, 0.5f}, {0, 0}, {0, 0});
    shadow->_rootCutouts = &engine::ui::RectTransform::Ensure(root);
    engine::GameObject& cut = Element(root, "Cutout", {0.5f, 0.5f}, {10, 10}, {0, 0});
    cut.AddComponent<engine::ui::Image>().color = {1, 1, 1, 0};
    cut.SetActive(false);
    shadow->templateCutout = cut.GetComponent<engine::ui::Image>();
    shade.SetActive(false);

    engine::GameObject& handGo = Element(hud, "Hand", {0.5f, 0.5f}, {120, 120}, {0, 0});
    hand = &handGo.AddComponent<HandPointer>();
    // Init runs while the hand is on; it is then switched off, and the tutorial has to show it.
    hand->Init();
    handGo.SetActive(false);
  }

  static engine::GameObject& Element(engine::GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size,
                                     glm::vec2 position) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    auto& rt = engine::ui::RectTransform::Ensure(go);
    // With both anchors on one point, the size delta is the element's actual size and the position
    // is measured from that point.
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return go;
  }

  // MakeTutorial has already woken the tutorial, so these references must be set before Activate,
  // which chooses the first step from the gold and the upgrade level.
  TutorialGetUpgrade& Make() {
    TutorialGetUpgrade& t = MakeTutorial<TutorialGetUpgrade>();
    t._upgradeSystem = upgrades;
    t._resourcesManager = resources;
    t._hand = hand;
    t._shadowing = shadow;
    return t;
  }
  // The tornado enters the altar: the panel shows, then the zone tells.
  void EnterAltar() {
    // The panel must be up before the event is raised, because the tutorial looks for the Force
    // button while handling it, with no frame in between.
    panel->SetActive(true);
    altar->onTriggered.Raise();
  }
  void Click(glm::vec2 p) {
    engine::ui::EventSystem::Current().PointerDown(0, p);
    engine::ui::EventSystem::Current().PointerUp(0, p);
  }
  glm::vec2 ForceCentre() const {
    return glm::vec2(ExtensionUiRect::GetCenter(engine::ui::RectTransform::Ensure(force->GetGameObject())));
  }

  UpgradeZone* altar = nullptr;
  engine::GameObject* panel = nullptr;
  UpgradeBtn* force = nullptr;
  ShadowingComplex* shadow = nullptr;
  HandPointer* hand = nullptr;
};

TEST_F(TutorialGetUpgradeTest, TheFirstStepFollowsTheGoldOnHandAndOnThePile) {
  // The price is 10, so 10 is the exact limit. With 9 or 0 the pile, which is empty too, cannot
  // make up the rest.
  const struct {
    int gold;
    const char* caption;
  } cases[] = {{10, "Upgrade Tornado"}, {25, "Upgrade Tornado"}, {9, ""}, {0, ""}};
  for (const auto& c : cases) {
    resources->SetDefaultValue(c.gold);
    TutorialGetUpgrade& t = Make();
    ASSERT_TRUE(t.Activate());
    EXPECT_EQ(t.cost, 10);
    EXPECT_EQ(Caption(), c.caption) << c.gold << " gold";
    // The caption label is shared by all the tutorials of this loop, so each one is ended before
    // the next writes to it.
    t.Deactivate();
  }
}

TEST_F(TutorialGetUpgradeTest, ItWaitsForThePileThenForTheGoldThenForTheAltar) {
  resources->SetDefaultValue(4);
  TutorialGetUpgrade& t = Make();
  ASSERT_TRUE(t.Activate());
  EXPECT_EQ(Caption(), "");
  EXPECT_EQ(t._goldPile.Get(), pile);
  // The event comes without any gold behind it. The tutorial must look at the amount again instead
  // of moving on because it was told.
  pile->onGoldAdded.Raise();
  EXPECT_EQ(Caption(), "") << "the pile still holds too little";

  // Enters the step directly, since the pile holds no gold in this test.
  t.StepGoldPile();
  EXPECT_EQ(Caption(), "Grab Gold");
  EXPECT_EQ(PointedAt(), &pile->GetTransform());
  // One short of the price, so the step holds. Setting 10 moves it on within the call, without a
  // frame passing.
  resources->SetDefaultValue(9);
  EXPECT_EQ(Caption(), "Grab Gold");
  resources->SetDefaultValue(10);
  EXPECT_EQ(Caption(), "Upgrade Tornado");
  EXPECT_EQ(PointedAt(), &altar->GetTransform());
  resources->SetDefaultValue(12);
  EXPECT_EQ(Caption(), "Upgrade Tornado") << "the gold listener is gone";
}

TEST_F(TutorialGetUpgradeTest, AtTheAltarOnlyTheForceButtonCanBeTappedAndTappingItBuysAndCompletes) {
  resources->SetDefaultValue(10);
  TutorialGetUpgrade& t = Make();
  ASSERT_TRUE(t.Activate());
  EnterAltar();
  EXPECT_EQ(Caption(), "");
  ASSERT_TRUE(shadow->IsShadowing());
  ASSERT_EQ(shadow->ActiveCutouts().size(), 1u);
  EXPECT_TRUE(hand->GetGameObject().ActiveSelf());
  const glm::vec2 centre = ForceCentre();
  // Compared exactly: the hand and this helper both take the centre of the button's rectangle.
  EXPECT_EQ(glm::vec2(hand->GetTransform().Position()), centre);
  EXPECT_EQ(PointedAt(), &altar->GetTransform()) << "the arrow stays on the altar";

  // The buttons are 400 canvas units apart, which is 200 px at half a pixel per unit.
  Click(centre + glm::vec2(0, 200));  // the Capacity button, under the shadow
  Click({20, 20});
  EXPECT_EQ(upgrades->GetUpgradeLvl(UpgradeKeys::Capacity), 0);
  EXPECT_EQ(upgrades->GetUpgradeLvl(UpgradeKeys::Force), 0);
  EXPECT_EQ(completions, 0);

  // The single hole lies here, so this tap passes the shadow. The level costs 10 and takes all the
  // gold: 10 - 10 = 0.
  Click(centre);
  EXPECT_EQ(upgrades->GetUpgradeLvl(UpgradeKeys::Force), 1);
  EXPECT_EQ(resources->DefaultValue(), 0);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(Saved("TutorialGetUpgrade"));
  // Completing also clears up what the tutorial had switched on: the shadow, the hand and the
  // arrow.
  EXPECT_FALSE(shadow->IsShadowing());
  EXPECT_FALSE(hand->GetGameObject().ActiveSelf());
  EXPECT_FALSE(PointerShown());
}

TEST_F(TutorialGetUpgradeTest, AlreadyStandingAtTheAltarItGoesOnToTheButtonAtOnce) {
  // The panel is up before activation and the altar's event is never raised, so the tutorial has
  // to find the button by itself.
  panel->SetActive(true);
  resources->SetDefaultValue(10);
  TutorialGetUpgrade& t = Make();
  ASSERT_TRUE(t.Activate());
  EXPECT_TRUE(shadow->IsShadowing());
  EXPECT_EQ(t.Button().Get(), force);
}

TEST_F(TutorialGetUpgradeTest, APanelThatComesUpWithoutAnEntryStillLeadsToTheButton) {
  resources->SetDefaultValue(10);
  TutorialGetUpgrade& t = Make();
  ASSERT_TRUE(t.Activate());
  // A frame with the panel still off shows that enough gold alone does not bring up the shadow.
  Step();
  EXPECT_FALSE(shadow->IsShadowing());
  panel->SetActive(true);  // the game window opened with the tornado already in the zone
  // No altar event is raised here either, so the button is found by checking during the frame.
  Step();
  EXPECT_TRUE(shadow->IsShadowing());
  EXPECT_EQ(t.Button().Get(), force);
}

TEST_F(TutorialGetUpgradeTest, AForceLevelBoughtBeforeCompletesItAtOnce) {
  // Set before the tutorial exists, so activation finds the level already bought and completes
  // without a frame, gold or the altar.
  SetLevel(UpgradeKeys::Force, 1);
  TutorialGetUpgrade& t = Make();
  t.Activate();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(shadow->IsShadowing());
}

}  // namespace
