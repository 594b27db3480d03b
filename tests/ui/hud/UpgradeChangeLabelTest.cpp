// The label that says what a bought upgrade changed: the real numbers of the level before
// and after for each upgrade, shown on the purchase and gone after its time.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/ui/CanvasGroup.h"
#include "game/tornado/CaptureFixture.h"
#include "ui/hud/UpgradeChangeLabel.h"

namespace {

using capturetest::CaptureTest;
using capturetest::UpgradeKeys;
using ToolsAndMechanics::UI::UpgradeChangeLabel;

// Purchases go through the fixture's real upgrade system, and the label, which listens to it,
// writes its text and shows itself during the TryUpgrade() call. The tests read the text straight
// after the purchase and step frames only to see it fade and go. The text sits on a child object,
// so it can be hidden while the component stays enabled and listening.
class UpgradeChangeLabelTest : public CaptureTest {
 protected:
  UpgradeChangeLabelTest() {
    auto& go = engine::GameObject::Create("UpgradeChange");
    // The upgrade system, text and show time are set while the object is off, so they are in place
    // when the label is enabled.
    go.SetActive(false);
    label = &go.AddComponent<UpgradeChangeLabel>();
    label->_upgradeSystem = upgrades;
    auto& text = engine::GameObject::Create("text");
    text.GetTransform().SetParent(&go.GetTransform(), false);
    label->_label = &text.AddComponent<engine::ui::Text>();
    label->_showSeconds = 2.0f;
    go.SetActive(true);
    Step();
  }
  // Reads the text object's own flag, which a switched-off parent does not change.
  bool LabelShown() const { return label->_label->GetGameObject().ActiveSelf(); }
  std::string Text() const { return label->_label->GetText(); }

  UpgradeChangeLabel* label = nullptr;
};

TEST_F(UpgradeChangeLabelTest, EachUpgradeSaysItsNewLevelAndWhatItChangedFromBeforeToAfter) {
  const struct {
    UpgradeKeys key;
    std::string text;
  } cases[] = {
      {UpgradeKeys::Force, "Force 2\npull 2 -> 4 /s"},
      {UpgradeKeys::Capacity, fmt::format("Capacity 15\nroom 10 -> 15, reach {:.1f} -> {:.1f} m",
                                          hurricane->RingRadiusFor(2.0f), hurricane->RingRadiusFor(3.0f))},
      {UpgradeKeys::Income, "Income x1.25\ngold x1 -> x1.25"},
  };
  // No steps between purchases, so each text has to replace one that is still showing.
  for (const auto& c : cases) {
    SCOPED_TRACE(Tarvell::Upgrade::UpgradeKeyName(c.key));
    ASSERT_TRUE(upgrades->TryUpgrade(c.key));
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(Text(), c.text);
  }
}

TEST_F(UpgradeChangeLabelTest, TheReachItNamesIsTheRingsReach) {
  ASSERT_TRUE(upgrades->TryUpgrade(UpgradeKeys::Capacity));
  // Compared with the ring's radius after the purchase; the arrow makes sure it is the after value
  // that matches.
  EXPECT_NE(Text().find(fmt::format("-> {:.1f} m", hurricane->RingRadius())), std::string::npos) << Text();
}

TEST_F(UpgradeChangeLabelTest, TheLabelIsHiddenUntilAPurchaseAndGoneAfterItsTime) {
  EXPECT_FALSE(LabelShown());
  ASSERT_TRUE(upgrades->TryUpgrade(UpgradeKeys::Force));
  // With 2 s of show time at 60 frames a second, the checks fall at about 1 s (whole), 1.83 s
  // (fading) and 2.17 s (gone).
  Step(60);
  EXPECT_TRUE(LabelShown());
  EXPECT_FLOAT_EQ(label->_label->color.a, 1.0f) << "whole until the last part of its time";
  Step(50);
  EXPECT_LT(label->_label->color.a, 1.0f) << "then fading";
  Step(20);
  EXPECT_FALSE(LabelShown());
  EXPECT_FALSE(label->IsShowing());
}

TEST_F(UpgradeChangeLabelTest, ACardShowsMovesAndFadesWithTheLabelOnIt) {
  auto& card = engine::GameObject::Create("card");
  card.GetTransform().SetParent(&label->GetTransform(), false);
  label->_card = &card.AddComponent<engine::ui::CanvasGroup>();
  label->_label->GetTransform().SetParent(&card.GetTransform(), false);
  // The text stays on from here and the card alone decides what is seen, so the checks ask the
  // card and not LabelShown().
  label->_label->GetGameObject().SetActive(true);
  card.SetActive(false);
  ASSERT_TRUE(upgrades->TryUpgrade(UpgradeKeys::Capacity));
  EXPECT_TRUE(card.ActiveSelf());
  EXPECT_FLOAT_EQ(label->_card->Alpha(), 1.0f);
  Step(110);  // into the last part of its time
  EXPECT_LT(label->_card->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(label->_label->color.a, 1.0f) << "the card fades, not the label's own colour";
  Step(20);
  EXPECT_FALSE(card.ActiveSelf());
}

TEST_F(UpgradeChangeLabelTest, AtTheLastLevelNothingChangesAndNothingShows) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(upgrades->TryUpgrade(UpgradeKeys::Income));
  // Longer than the 2 s show time, so the third purchase's text is gone and cannot be mistaken for
  // one from the refused purchase.
  Step(200);
  ASSERT_FALSE(LabelShown());
  EXPECT_FALSE(upgrades->TryUpgrade(UpgradeKeys::Income));
  EXPECT_FALSE(LabelShown());
}

TEST_F(UpgradeChangeLabelTest, ADisabledLabelNoLongerListens) {
  label->GetGameObject().SetActive(false);
  ASSERT_TRUE(upgrades->TryUpgrade(UpgradeKeys::Force));
  // The parent being off does not make this false by itself; it holds because the purchase never
  // switched the text on.
  EXPECT_FALSE(LabelShown());
}

}  // namespace
