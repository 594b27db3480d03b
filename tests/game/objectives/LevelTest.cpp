/*
 * Checks how a Level gives out its play zone, first through scenes loaded from JSON and then with
 * a zone set in code. The loaded scenes hold a circle and a rectangle, and the level's reference
 * alone decides which one applies. The tests then ask the zone whether a point is inside and what
 * its closest point is, and check that an absent or destroyed zone reads as null.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "game/objectives/Level.h"
#include "game/zones/ZoneCircle.h"
#include "game/zones/ZoneRectangle.h"
#include "support/EngineFixture.h"

namespace {

class LevelTest : public testing_support::EngineTest {
 protected:
  // The argument is pasted into the scene as raw JSON, so it must be a complete value: a reference
  // object or null.
  Level& LoadLevel(const std::string& playZone) {
    Write("scenes/L.scene.json", R"({"objects": [
      {"id": "island", "position": [0, 0, 0], "components": [{"type": "ZoneCircle", "fields": {"radius": 10}}]},
      {"id": "sea", "components": [{"type": "ZoneRectangle", "fields": {"min": [-1, -1], "max": [1, 1]}}]},
      {"id": "level", "components": [{"type": "Level", "fields": {"_playZone": )" +
                                         playZone + R"(}}]}]})");
    EXPECT_TRUE(Engine().Service<engine::SceneManager>().LoadScene("scenes/L.scene.json"));
    Level* level = engine::FindFirstObjectByType<Level>();
    EXPECT_NE(level, nullptr);
    return *level;
  }
};

TEST_F(LevelTest, ACirclePlayZoneClampsPointsThatLeaveIt) {
  const Level& level = LoadLevel(R"({"ref": "island"})");
  ASSERT_TRUE(engine::IsNotNull(level.PlayZone()));
  EXPECT_EQ(level.PlayZone().Get(), engine::FindFirstObjectByType<ZoneCircle>());
  const ZoneMono<glm::vec3>& zone = *level.PlayZone();
  // The point lies 12 from the centre of a circle of radius 10, so it is pulled back to 10 on the
  // same axis. The point (3, 0, 4) is 5 away and comes back unchanged.
  const glm::vec3 stepOut(0, 0, 12);
  ASSERT_FALSE(zone.IsInside(stepOut));
  EXPECT_EQ(zone.GetClosest(stepOut), glm::vec3(0, 0, 10));
  EXPECT_EQ(zone.GetClosest(glm::vec3(3, 0, 4)), glm::vec3(3, 0, 4));
}

TEST_F(LevelTest, ARectanglePlayZoneTellsOutsideButDoesNotHoldBack) {
  const Level& level = LoadLevel(R"({"ref": "sea"})");
  const ZoneMono<glm::vec3>& zone = *level.PlayZone();
  // With x = 5 the point is beyond the maximum of 1, yet GetClosest returns it as it is. Code that
  // relies on clamping gets it from the circle only.
  const glm::vec3 away(5, 0, 0);
  EXPECT_FALSE(zone.IsInside(away));
  EXPECT_EQ(zone.GetClosest(away), away);
}

TEST_F(LevelTest, ALevelWithoutPlayZoneReadsAsMissing) {
  const Level& level = LoadLevel("null");
  EXPECT_TRUE(engine::IsNull(level.PlayZone()));
}

TEST_F(LevelTest, APlayZoneDestroyedWithItsObjectReadsAsMissing) {
  Level& level = engine::GameObject::Create("Level").AddComponent<Level>();
  auto& island = engine::GameObject::Create("Island");
  level.SetPlayZone(&island.AddComponent<ZoneCircle>());
  ASSERT_TRUE(engine::IsNotNull(level.PlayZone()));
  // Destroying the object takes its zone component along. The level still holds its reference,
  // which must then compare as null.
  Engine().DestroyImmediate(island);
  EXPECT_TRUE(engine::IsNull(level.PlayZone()));
}

}  // namespace
