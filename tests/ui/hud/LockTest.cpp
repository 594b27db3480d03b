// The lock badge's label: the level through its format ("LVL 3" by default), and a format
// that cannot take it logged with the label left as it was; the badge kept whole inside
// the screen when its zone lies near or past an edge.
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

TEST_F(LockTest, ABadgeNearOrPastTheScreensEdgeIsHeldWhollyInsideIt) {
  const glm::vec2 screen = glm::vec2(hud.camera->PixelSize());
  ASSERT_GT(screen.x, 300.0f);
  // Zones whose point falls left of, right of, below, above and well inside the screen.
  const struct {
    glm::vec3 world;
    bool moved;
  } cases[] = {
      {{40, 0, 0}, true}, {{-40, 0, 0}, true}, {{0, 0, -18}, true}, {{0, 0, 60}, true}, {{0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << ", " << c.world.z);
    auto& target = engine::GameObject::Create("Zone");
    target.GetTransform().SetPosition(c.world);
    Lock* badge = hud.controller->AssignLock(&target.GetTransform(), {0, 0, 0});
    ASSERT_NE(badge, nullptr);
    badge->UpdatePosition();
    const glm::vec3 at = badge->GetTransform().Position();
    const glm::vec3 scale = badge->GetTransform().LossyScale();
    const glm::vec2 half = (glm::vec2(200, 40) * 0.5f + glm::vec2(badge->screenMargin)) * glm::vec2(scale);
    EXPECT_GE(at.x, half.x - 0.01f);
    EXPECT_LE(at.x, screen.x - half.x + 0.01f);
    EXPECT_GE(at.y, half.y - 0.01f);
    EXPECT_LE(at.y, screen.y - half.y + 0.01f);
    const glm::vec3 projected = hud.ScreenOf(c.world);
    EXPECT_EQ(glm::vec2(at) != glm::vec2(projected), c.moved);
    hud.controller->UnassignLink(&target.GetTransform());
  }
}

}  // namespace
}  // namespace hudtest
