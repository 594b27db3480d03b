// Physics queries: rays (nearest hit, point, normal, distance, masks, triggers, all hits)
// and ball overlaps, over tiny scenes built in code.
#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"

namespace {

using physics_test::ExpectNear;
using physics_test::PhysicsTest;
using engine::Physics;
using engine::QueryTriggerInteraction;

constexpr int kWater = 4;
constexpr int kFishBlocking = 9;

// One ray and the hit it should give. For a miss, point, normal and distance are not looked at.
struct RayCase {
  const char* name;
  glm::vec3 origin;
  glm::vec3 direction;
  const char* hitObject;  // nullptr: no hit
  glm::vec3 point;
  glm::vec3 normal;
  float distance;
};

class RayHits : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
 protected:
  // A unit box at x = 5, a ball of radius 1 at x = 10, a turned box at z = -5.
  void BuildScene() {
    Box("box", {5, 0, 0}, {1, 1, 1});
    Sphere("ball", {10, 0, 0}, 1.0f);
    auto& turned = Box("turned", {0, 0, -5}, {2, 2, 2});
    // The helper has already handed the box over unturned, so the rotation is unknown to queries
    // until SyncTransforms.
    turned.GetTransform().SetEulerAngles({0, 45, 0});
    Physics::SyncTransforms();
  }
};

TEST_P(RayHits, ReportTheNearestSurfacePoint) {
  BuildScene();
  const RayCase& c = GetParam();
  // 100 m is far beyond every distance in the cases, so the limit does not decide a result here.
  const auto hit = Physics::Raycast(c.origin, c.direction, 100.0f);
  if (c.hitObject == nullptr) {
    EXPECT_FALSE(hit.has_value());
    return;
  }
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->GetGameObject().Name(), c.hitObject);
  ExpectNear(hit->point, c.point);
  ExpectNear(hit->normal, c.normal);
  EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
}

// The turned box's -z face after 45° about y, facing away from the other objects.
const glm::vec3 kFaceNormal{-std::sqrt(0.5f), 0.0f, -std::sqrt(0.5f)};

// Distances follow from the surfaces. The box at x = 5 begins at 4.5; the ball's far side is at
// 11, which is 9 from x = 20, and a direction of length 7 still gives 9 metres. The turned box's
// face is 1 from its centre, so a start 10 away travels 9. From inside the box the first hit is
// the ball at x = 9, 4 away. At y = 3 the last ray passes above everything.
INSTANTIATE_TEST_SUITE_P(
    Physics, RayHits,
    ::testing::Values(
        RayCase{"NearerOfTwoInLine", {0, 0, 0}, {1, 0, 0}, "box", {4.5f, 0, 0}, {-1, 0, 0}, 4.5f},
        RayCase{"FromTheOtherSide", {20, 0, 0}, {-1, 0, 0}, "ball", {11, 0, 0}, {1, 0, 0}, 9.0f},
        RayCase{"DirectionNeedNotBeUnit", {20, 0, 0}, {-7, 0, 0}, "ball", {11, 0, 0}, {1, 0, 0}, 9.0f},
        RayCase{"DownOntoTheBall", {10, 5, 0}, {0, -1, 0}, "ball", {10, 1, 0}, {0, 1, 0}, 4.0f},
        RayCase{"OntoAFaceOfATurnedBox", glm::vec3(0, 0, -5) + kFaceNormal * 10.0f, -kFaceNormal, "turned",
                glm::vec3(0, 0, -5) + kFaceNormal, kFaceNormal, 9.0f},
        RayCase{"StartingInsideAColliderIgnoresIt", {5, 0, 0}, {1, 0, 0}, "ball", {9, 0, 0}, {-1, 0, 0}, 4.0f},
        RayCase{"PastEverything", {0, 3, 0}, {1, 0, 0}, nullptr, {}, {}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RaysStopAtTheirMaximumDistance) {
  Box("box", {5, 0, 0}, {1, 1, 1});
  // The near face is at 5 - 0.5 = 4.5, between the two limits tried here.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.4f).has_value());
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.6f).has_value());
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}).has_value());
  // A zero direction has no line to follow and a zero length covers nothing; both give no hit
  // rather than an error.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}).has_value());
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 0.0f).has_value());
}

TEST_F(PhysicsTest, LayerMasksPickWhatARaySees) {
  Box("water", {0, 0, 0}, {10, 1, 10}, false, kWater);
  auto& rock = Box("rock", {0, 5, 0}, {1, 1, 1}, false, kFishBlocking);
  const glm::vec3 above{0, 20, 0};
  const glm::vec3 down{0, -1, 0};
  // The rock's top is at 5.5 and the water's at 0.5, so without a mask the rock is met first.
  EXPECT_EQ(Physics::Raycast(above, down)->collider->GetGameObject().Name(), "rock");
  const engine::LayerMask waterOnly = engine::LayerMask::Of(kWater);
  EXPECT_EQ(Physics::Raycast(above, down, 100.0f, waterOnly)->collider->GetGameObject().Name(), "water");
  // A default-built mask holds no layers, so nothing can be hit.
  EXPECT_FALSE(Physics::Raycast(above, down, 100.0f, engine::LayerMask{}).has_value());
  // A mask reads the object's layer as it is now.
  rock.GetGameObject().SetLayer(kWater);
  // No step or sync is needed after SetLayer. The rock now passes the water mask and, being
  // nearer, replaces the water as the hit.
  EXPECT_EQ(Physics::Raycast(above, down, 100.0f, waterOnly)->collider, &rock);
}

TEST_F(PhysicsTest, TriggersAreIgnoredUnlessAsked) {
  Box("zone", {5, 0, 0}, {2, 2, 2}, true);
  Box("wall", {10, 0, 0}, {1, 4, 4});
  // The trigger setting is left to its default, which passes over the zone and finds the wall
  // behind it.
  const auto ignoring = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, Physics::kAllLayers);
  ASSERT_TRUE(ignoring.has_value());
  EXPECT_EQ(ignoring->collider->GetGameObject().Name(), "wall");
  const auto colliding =
      Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, Physics::kAllLayers, QueryTriggerInteraction::Collide);
  ASSERT_TRUE(colliding.has_value());
  EXPECT_EQ(colliding->collider->GetGameObject().Name(), "zone");
  // The zone is 2 wide around x = 5, so its near face is at 4.
  EXPECT_NEAR(colliding->distance, 4.0f, 1e-3f);
}

TEST_F(PhysicsTest, RaycastAllReportsEachColliderOnceNearestFirst) {
  // The farther collider is created first, so the order of the results cannot come from the order
  // of creation.
  Sphere("far", {9, 0, 0}, 1.0f);
  Box("near", {3, 0, 0}, {1, 1, 1});
  Box("zone", {6, 0, 0}, {1, 1, 1}, true);
  const auto solids = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(solids.size(), 2u);
  EXPECT_EQ(solids[0].collider->GetGameObject().Name(), "near");
  EXPECT_EQ(solids[1].collider->GetGameObject().Name(), "far");
  // The sphere at 9 with radius 1 is met at 8.
  EXPECT_NEAR(solids[1].distance, 8.0f, 1e-3f);
  const auto all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100.0f, Physics::kAllLayers,
                                       QueryTriggerInteraction::Collide);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].collider->GetGameObject().Name(), "zone");
}

TEST_F(PhysicsTest, QueriesSeeMovesAfterAStepOrASync) {
  auto& box = Box("box", {5, 0, 0}, {1, 1, 1});
  box.GetTransform().SetPosition({0, 0, 5});
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}).has_value());  // still where Bullet last saw it
  // Hands the new pose to the world without running a frame; the second move below relies on Step
  // for the same thing.
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}).has_value());
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}).has_value());
  box.GetTransform().SetPosition({0, 0, -5});
  Step();
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}).has_value());
  // A disabled collider is gone at once.
  box.SetEnabled(false);
  // No step or sync comes in between, because disabling takes the collider out directly and does
  // not wait for poses to be read.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}).has_value());
}

TEST_F(PhysicsTest, OverlapSphereFindsTheCollidersItTouches) {
  // The first sphere's surface is 2.9 - 1 = 1.9 from the origin, inside the query radius of 2. The
  // second's is 3.1 - 0.05 = 3.05 away.
  Sphere("touching", {2.9f, 0, 0}, 1.0f);
  Sphere("apart", {3.1f, 0, 0}, 0.05f);
  Box("zone", {0, 0, 0}, {1, 1, 1}, true);
  Box("other layer", {0, 1, 0}, {1, 1, 1}, false, kWater);
  // Sorted because the order in which overlaps are returned is not part of what is tested.
  auto names = [](const std::vector<engine::Collider*>& found) {
    std::vector<std::string> n;
    for (const engine::Collider* c : found) n.push_back(c->GetGameObject().Name());
    std::sort(n.begin(), n.end());
    return n;
  };
  // The zone surrounds the query's centre but is a trigger, so it appears only with Collide, in
  // the last check. The layer mask removes the box on the water layer.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.0f)), (std::vector<std::string>{"other layer", "touching"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.0f, engine::LayerMask::Of(0))),
            (std::vector<std::string>{"touching"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.0f, engine::LayerMask::Of(0), QueryTriggerInteraction::Collide)),
            (std::vector<std::string>{"touching", "zone"}));
}

}  // namespace
