// The lock badge's label: the level through its format ("LVL 3" by default), and a format
// that cannot take it logged with the label left as it was.
#include <gtest/gtest.h>

#include "HudKit.h"
#include "support/EngineFixture.h"

namespace hudtest {
namespace {

class LockTest : public testing_support::EngineTest {
 protected:
  Lock& Badge() { return *engine::Instantiate(*hud.lockTemplate).GetComponent<Lock>(); }

  HudKit hud;
};

TEST_F(LockTest, ShowsTheLevelThroughItsFormatOnTheLabelFoundBelowIt) {
  Lock& badge = Badge();
  ASSERT_TRUE(IsNotNull(badge.text));
  badge.SetLevel(3);
  EXPECT_EQ(badge.text->GetText(), "LVL 3");
  badge.levelFormat = "Level {0}!";
  badge.SetLevel(12);
  EXPECT_EQ(badge.text->GetText(), "Level 12!");
}

TEST_F(LockTest, ABadFormatIsLoggedAndTheLabelKept) {
  Lock& badge = Badge();
  badge.SetLevel(2);
  badge.levelFormat = "LVL {";
  EXPECT_NO_THROW(badge.SetLevel(4));
  EXPECT_EQ(badge.text->GetText(), "LVL 2");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "levelFormat"));
}

}  // namespace
}  // namespace hudtest
