// The fast overlap tests of primitive pairs agree with Bullet's general narrow phase on
// many seeded random placements (placements within a millimetre of touching are skipped).
#include <memory>
#include <optional>
#include <random>

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "engine/physics/PrimitiveOverlap.h"

namespace {

// The letter names the axis a capsule lies along; Bullet has a separate class for each, and
// CapsuleY is the plain btCapsuleShape.
enum class Kind { Ball, Box, CapsuleX, CapsuleY, CapsuleZ };

// Draws each size from 0.2 to 2. A box takes half extents; a capsule takes a radius, then the
// distance between its cap centres, so radius 0.5 and height 1 is 2 long in all. C++ leaves the
// order of argument evaluation open, so one seed need not give the same shapes under every
// compiler.
std::unique_ptr<btCollisionShape> MakeShape(Kind kind, std::mt19937& random) {
  std::uniform_real_distribution<float> size(0.2f, 2.0f);
  switch (kind) {
    case Kind::Ball: return std::make_unique<btSphereShape>(size(random));
    case Kind::Box: return std::make_unique<btBoxShape>(btVector3(size(random), size(random), size(random)));
    case Kind::CapsuleX: return std::make_unique<btCapsuleShapeX>(size(random), size(random));
    case Kind::CapsuleY: return std::make_unique<btCapsuleShape>(size(random), size(random));
    case Kind::CapsuleZ: return std::make_unique<btCapsuleShapeZ>(size(random), size(random));
  }
  return nullptr;
}

btTransform RandomPose(std::mt19937& random) {
  std::uniform_real_distribution<float> offset(-3.0f, 3.0f);
  std::uniform_real_distribution<float> component(-1.0f, 1.0f);
  // Adding 1.5 keeps w between 0.5 and 2.5, so the quaternion is never close to zero length when
  // it is normalized. It also favours smaller turns.
  btQuaternion q(component(random), component(random), component(random), component(random) + 1.5f);
  q.normalize();
  return btTransform(q, btVector3(offset(random), offset(random), offset(random)));
}

// Bullet's answer with a margin: nothing when the shapes are within a millimetre of touching.
struct Nearest final : btCollisionWorld::ContactResultCallback {
  // Lets Bullet report points up to 0.01 apart as well, so a pair just short of touching gets a
  // real distance.
  Nearest() { m_closestDistanceThreshold = 0.01f; }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Penetration is negative, so the minimum keeps the deepest point reported.
    distance = std::min(distance, static_cast<float>(cp.getDistance()));
    return 0;
  }
  // Stays this large when Bullet reports nothing; that reads as a clear miss and is still
  // compared, not skipped.
  float distance = 1e9f;
};

struct PairKinds {
  Kind a;
  Kind b;
};

class PrimitiveOverlapAgreement : public ::testing::TestWithParam<PairKinds> {};

TEST_P(PrimitiveOverlapAgreement, WithBulletsNarrowPhase) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btCollisionWorld world(&dispatcher, &broadphase, &configuration);
  std::mt19937 random(1234);
  int compared = 0;
  int overlapping = 0;
  for (int i = 0; i < 400; ++i) {
    auto shapeA = MakeShape(GetParam().a, random);
    auto shapeB = MakeShape(GetParam().b, random);
    // Declared after the shapes, whose raw pointers they hold, so the objects are destroyed first.
    btCollisionObject a;
    btCollisionObject b;
    a.setCollisionShape(shapeA.get());
    b.setCollisionShape(shapeB.get());
    a.setWorldTransform(RandomPose(random));
    b.setWorldTransform(RandomPose(random));
    const std::optional<bool> quick = engine::PrimitiveOverlap(a, b);
    // An empty answer would mean the pair is not handled; stopping here keeps the dereference of
    // quick below valid.
    ASSERT_TRUE(quick.has_value());
    EXPECT_EQ(engine::PrimitiveOverlap(b, a), quick) << "order must not matter, case " << i;
    Nearest nearest;
    world.contactPairTest(&a, &b, nearest);
    if (std::abs(nearest.distance) < 1e-3f) continue;
    const bool bullet = nearest.distance < 0.0f;
    EXPECT_EQ(*quick, bullet) << "case " << i << ", Bullet's distance " << nearest.distance;
    ++compared;
    overlapping += bullet ? 1 : 0;
  }
  // Both answers must have been exercised.
  EXPECT_GT(compared, 300);
  // With 350 placements compared, 31 to 319 must overlap. Without both bounds an answer that never
  // changes could pass.
  EXPECT_GT(overlapping, 30);
  EXPECT_LT(overlapping, compared - 30);
}

INSTANTIATE_TEST_SUITE_P(Physics, PrimitiveOverlapAgreement,
                         ::testing::Values(PairKinds{Kind::Ball, Kind::Ball}, PairKinds{Kind::Ball, Kind::Box},
                                           PairKinds{Kind::Box, Kind::Ball}, PairKinds{Kind::Ball, Kind::CapsuleX},
                                           PairKinds{Kind::CapsuleY, Kind::Ball},
                                           PairKinds{Kind::CapsuleY, Kind::CapsuleZ},
                                           PairKinds{Kind::CapsuleX, Kind::CapsuleX}));

// Box against capsule and box against box give no value rather than false, so a caller can tell a
// pair that is not handled from one that is apart.
TEST(PrimitiveOverlap, LeavesOtherPairsToBullet) {
  btBoxShape box(btVector3(1, 1, 1));
  btCapsuleShape capsule(1, 1);
  btCollisionObject a;
  btCollisionObject b;
  a.setCollisionShape(&box);
  b.setCollisionShape(&capsule);
  EXPECT_FALSE(engine::PrimitiveOverlap(a, b).has_value());
  b.setCollisionShape(&box);
  EXPECT_FALSE(engine::PrimitiveOverlap(a, b).has_value());
}

}  // namespace
