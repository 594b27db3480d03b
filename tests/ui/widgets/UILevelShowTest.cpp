// The level caption: the saved index + 1 through the authored format, redrawn on level start.
#include "ui/widgets/UILevelShow.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {

// Checks when the level caption draws itself: on being enabled, and on a level start while it is
// enabled. Caption wires the widget on an inactive object and enables it last, and the tests move
// the level index through the shared level manager.
class UILevelShowTest : public economy_test::EconomyTest {
 protected:
  UILevelShow& Caption(const std::string& format) {
    engine::GameObject& go = engine::GameObject::Create("Caption");
    go.SetActive(false);
    label = &go.AddComponent<engine::ui::Text>();
    // A text the widget would not write itself, so a test can tell a label that was left alone
    // from one that was drawn.
    label->SetText("authored");
    auto& show = go.AddComponent<UILevelShow>();
    show._levelController = &Levels();
    show.format = format;
    show._textField = label;
    go.SetActive(true);
    return show;
  }
  engine::ui::Text* label = nullptr;
};

TEST_F(UILevelShowTest, ShowsTheReadableLevelNumberThroughTheFormat) {
  // The index counts from 0 and the caption from 1, so a saved 11 is shown as LVL 12.
  const struct {
    int savedIndex;
    const char* format;
    const char* shown;
  } cases[] = {{0, "Level {0}", "Level 1"}, {2, "Level {0}", "Level 3"}, {11, "LVL {0}", "LVL 12"}};
  for (const auto& c : cases) {
    SavePreviousRun(c.savedIndex);
    UILevelShow& show = Caption(c.format);
    EXPECT_EQ(label->GetText(), c.shown);
    engine::DestroyImmediate(show.GetGameObject());
  }
}

TEST_F(UILevelShowTest, RedrawsWhenALevelStartsWhileEnabledOnly) {
  UILevelShow& show = Caption("Level {0}");
  // This advances the index but starts no level, so the caption stays at 1 until OnLevelStart.
  Levels().PrepareForNextLevel();
  EXPECT_EQ(label->GetText(), "Level 1");
  Levels().OnLevelStart();
  EXPECT_EQ(label->GetText(), "Level 2");

  // The index moves from 1 to 2 while the caption is disabled; enabling it draws 2 + 1, which is
  // Level 3.
  show.GetGameObject().SetActive(false);
  Levels().PrepareForNextLevel();
  Levels().OnLevelStart();
  EXPECT_EQ(label->GetText(), "Level 2");
  show.GetGameObject().SetActive(true);
  EXPECT_EQ(label->GetText(), "Level 3");
}

TEST_F(UILevelShowTest, ABadFormatIsReportedAndTheLabelKeepsItsText) {
  // The number is the only value given to the format, at {0}, so {1} has nothing to refer to.
  Caption("Level {1}");
  EXPECT_EQ(label->GetText(), "authored");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "write the number as {0}"));
}

}  // namespace
