/*
 * Checks a rectangular zone whose area is the footprint of a box collider, read anew at each
 * query. Points are tested in the box's local space with the edges included and the height
 * ignored, and random points come out at the height of the zone's object. Without a collider the
 * zone contains nothing and falls back to its own position, warning once.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "game/zones/ZoneRectangleByBoxCol.h"
#include "support/EngineFixture.h"

namespace {

// The box's footprint is local x from 0 to 4 and local z from -1 to 1; the zone's object
// is moved and scaled by 2.
class ZoneRectangleByBoxColTest : public testing_support::EngineTest {
 protected:
  // Scaled by 2 and moved, the footprint covers world x from -3 to 5 and z from 5 to 9. The
  // off-centre box keeps the object's origin on its edge, so ignoring the box's centre would show.
  ZoneRectangleByBoxColTest() {
    auto& go = engine::GameObject::Create("Shore");
    go.GetTransform().SetPosition({-3, 2, 7});
    go.GetTransform().SetLocalScale({2, 1, 2});
    box = &go.AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = {2, 0.5f, 0};
    box->size = {4, 1, 2};
    zone = &go.AddComponent<ZoneRectangleByBoxCol>();
    // Must come after the box is added, since this is the call that looks for it.
    zone->Reset();
  }
  // Local height 3 is above the box, which ends at 1, so each inside case also shows that height
  // is ignored.
  glm::vec3 World(float localX, float localZ) const { return zone->GetTransform().TransformPoint({localX, 3, localZ}); }

  engine::BoxCollider* box = nullptr;
  ZoneRectangleByBoxCol* zone = nullptr;
};

TEST_F(ZoneRectangleByBoxColTest, ResetTakesTheBoxOnTheSameObject) { EXPECT_EQ(zone->Collider().Get(), box); }

struct BoxCase {
  const char* name;
  float localX;
  float localZ;
  bool inside;
};

class ZoneRectangleByBoxColInsideTest : public ZoneRectangleByBoxColTest,
                                        public testing::WithParamInterface<BoxCase> {};

TEST_P(ZoneRectangleByBoxColInsideTest, TestsTheBoxsFootprintInclusively) {
  const BoxCase& c = GetParam();
  EXPECT_EQ(zone->IsInside(World(c.localX, c.localZ)), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZoneRectangleByBoxColInsideTest,
                         testing::Values(BoxCase{"Middle", 2, 0, true}, BoxCase{"Corner", 0, -1, true},
                                         BoxCase{"FarEdge", 4, 1, true}, BoxCase{"BehindTheBox", -0.5f, 0, false},
                                         BoxCase{"BesideTheBox", 2, 1.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Local x 5 lies beyond the box's end at 4. With size 6 and centre 3 the box runs from 0 to 6 and
// takes the point in, without another Reset.
TEST_F(ZoneRectangleByBoxColTest, FollowsTheBoxAtEveryCall) {
  const glm::vec3 p = World(5, 0);
  EXPECT_FALSE(zone->IsInside(p));
  box->size.x = 6;
  box->center.x = 3;
  EXPECT_TRUE(zone->IsInside(p));
}

TEST_F(ZoneRectangleByBoxColTest, RandomPointsLieOnTheFootprintAtTheZonesHeight) {
  engine::Random::Global().Seed(3);
  for (int i = 0; i < 2000; ++i) {
    const glm::vec3 p = zone->GetRandomPoint();
    ASSERT_TRUE(zone->IsInside(p)) << i;
    // The height is that of the zone's object, 2, not the box centre's 2.5.
    ASSERT_FLOAT_EQ(p.y, 2.0f);
  }
}

TEST_F(ZoneRectangleByBoxColTest, WithoutABoxTheZoneIsEmptyAndSaysSoOnce) {
  zone->SetCollider(nullptr);
  // The origin lies on the box's edge and would be inside if the box were still used. This query
  // and the next both lack a box, yet only one warning may be logged.
  EXPECT_FALSE(zone->IsInside(zone->GetTransform().Position()));
  EXPECT_EQ(zone->GetRandomPoint(), glm::vec3(-3, 2, 7));
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
}

TEST_F(ZoneRectangleByBoxColTest, TheClosestPointIsTheArgument) {
  const glm::vec3 far(50, 0, 50);
  // Even a point far outside comes back unchanged: this zone does not clamp as the circle does, so
  // callers cannot use the result to get back inside.
  EXPECT_EQ(zone->GetClosest(far), far);
}

}  // namespace
