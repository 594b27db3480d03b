// The colliders' own geometry: closest points inside and outside each shape, under
// rotation and scale, and world bounds.
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/core/MathUtil.h"

namespace {

using physics_test::ExpectNear;
using physics_test::PhysicsTest;

struct ClosestCase {
  const char* name;
  // Adds the collider once the transform is set and hands it back as the base type, so one test
  // serves all three shapes.
  std::function<engine::Collider&(engine::GameObject&)> build;
  glm::vec3 position;  // of the object
  glm::vec3 euler;     // degrees
  glm::vec3 scale;
  glm::vec3 query;
  glm::vec3 expected;
};

// The centre is in local space and is scaled with the object. In BoxScaled, centre y 1 and half
// height 0.5 under a y scale of 2 give a top at 2 + 1 = 3, while half depth 0.5 under a scale of 1
// stays 0.5.
engine::Collider& MakeBox(engine::GameObject& go, glm::vec3 size, glm::vec3 center = {}) {
  auto& c = go.AddComponent<engine::BoxCollider>();
  c.size = size;
  c.center = center;
  return c;
}
// A sphere stays round under uneven scale by taking the largest axis: in SphereScaledByLargestAxis
// a scale of {2, 1, 3} moves the centre to x = 2 and makes the radius 3, so the top is (2, 3, 0).
engine::Collider& MakeSphere(engine::GameObject& go, float radius, glm::vec3 center = {}) {
  auto& c = go.AddComponent<engine::SphereCollider>();
  c.radius = radius;
  c.center = center;
  return c;
}
// The height runs end to end with both caps in it, and a height below twice the radius leaves a
// ball. The two scale apart: in CapsuleScaled {2, 3, 1} makes the half height 2 * 3 = 6, and in
// CapsuleScaledSide the radius takes the larger of the two cross axes, 1 * 2 = 2.
engine::Collider& MakeCapsule(engine::GameObject& go, float radius, float height, int direction) {
  auto& c = go.AddComponent<engine::CapsuleCollider>();
  c.radius = radius;
  c.height = height;
  // 0, 1 and 2 are the object's own x, y and z, so a turn of the object carries the axis along, as
  // in CapsuleAlongZTurned.
  c.direction = direction;
  return c;
}

class ClosestPoints : public PhysicsTest, public ::testing::WithParamInterface<ClosestCase> {};

TEST_P(ClosestPoints, AreOnTheSurfaceOrThePointItselfInside) {
  const ClosestCase& c = GetParam();
  auto& go = engine::GameObject::Create(c.name);
  go.GetTransform().SetPosition(c.position);
  go.GetTransform().SetEulerAngles(c.euler);
  go.GetTransform().SetLocalScale(c.scale);
  const engine::Collider& collider = c.build(go);
  // No Step has run since the object was placed, so the answer must come from the current
  // transform.
  ExpectNear(collider.ClosestPoint(c.query), c.expected);
}

const glm::vec3 kOne{1.0f};
const glm::vec3 kNone{0.0f};

// The trailing auto& return type keeps the lambdas returning a reference; a plain deduced type
// would be a Collider by value, which can't serve as Collider&. The case names become test names,
// so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Physics, ClosestPoints,
    ::testing::Values(
        // Boxes
        ClosestCase{"BoxInside", [](auto& go) -> auto& { return MakeBox(go, {2, 2, 2}); }, kNone, kNone, kOne,
                    {0.5f, -0.5f, 0.2f}, {0.5f, -0.5f, 0.2f}},
        ClosestCase{"BoxFace", [](auto& go) -> auto& { return MakeBox(go, {2, 2, 2}); }, kNone, kNone, kOne,
                    {5, 0.5f, 0}, {1, 0.5f, 0}},
        ClosestCase{"BoxCorner", [](auto& go) -> auto& { return MakeBox(go, {2, 4, 6}); }, {10, 0, 0}, kNone, kOne,
                    {20, 20, 20}, {11, 2, 3}},
        ClosestCase{"BoxOffCentre", [](auto& go) -> auto& { return MakeBox(go, {2, 2, 2}, {0, 5, 0}); }, kNone, kNone,
                    kOne, {0, 10, 0}, {0, 6, 0}},
        ClosestCase{"BoxTurned", [](auto& go) -> auto& { return MakeBox(go, {2, 2, 2}); }, kNone, {0, 45, 0}, kOne,
                    {5, 0, 0}, {std::sqrt(2.0f), 0, 0}},
        ClosestCase{"BoxScaled", [](auto& go) -> auto& { return MakeBox(go, {1, 1, 1}, {0, 1, 0}); }, kNone, kNone,
                    {4, 2, 1}, {0, 10, 10}, {0, 3, 0.5f}},
        // Spheres
        ClosestCase{"SphereInside", [](auto& go) -> auto& { return MakeSphere(go, 2); }, {1, 1, 1}, kNone, kOne,
                    {2, 1, 1}, {2, 1, 1}},
        ClosestCase{"SphereOutside", [](auto& go) -> auto& { return MakeSphere(go, 2); }, {1, 1, 1}, kNone, kOne,
                    {1, 1, 11}, {1, 1, 3}},
        ClosestCase{"SphereScaledByLargestAxis", [](auto& go) -> auto& { return MakeSphere(go, 1, {1, 0, 0}); },
                    kNone, kNone, {2, 1, 3}, {2, 10, 0}, {2, 3, 0}},
        // Capsules: radius 1, 4 m end to end, so the inner segment runs 1 m either side.
        ClosestCase{"CapsuleInsideTheCap", [](auto& go) -> auto& { return MakeCapsule(go, 1, 4, 1); }, kNone, kNone,
                    kOne, {0, 1.5f, 0.5f}, {0, 1.5f, 0.5f}},
        ClosestCase{"CapsuleSide", [](auto& go) -> auto& { return MakeCapsule(go, 1, 4, 1); }, kNone, kNone, kOne,
                    {3, 0.5f, 0}, {1, 0.5f, 0}},
        ClosestCase{"CapsuleTop", [](auto& go) -> auto& { return MakeCapsule(go, 1, 4, 1); }, kNone, kNone, kOne,
                    {0, 10, 0}, {0, 2, 0}},
        ClosestCase{"CapsuleAlongX", [](auto& go) -> auto& { return MakeCapsule(go, 1, 4, 0); }, kNone, kNone, kOne,
                    {10, 0, 0}, {2, 0, 0}},
        ClosestCase{"CapsuleAlongZTurned", [](auto& go) -> auto& { return MakeCapsule(go, 1, 4, 2); }, kNone,
                    {0, 90, 0}, kOne, {10, 0, 0}, {2, 0, 0}},
        ClosestCase{"CapsuleShorterThanItsWidthIsABall", [](auto& go) -> auto& { return MakeCapsule(go, 1, 1, 1); },
                    kNone, kNone, kOne, {0, 5, 0}, {0, 1, 0}},
        ClosestCase{"CapsuleScaled", [](auto& go) -> auto& { return MakeCapsule(go, 1, 4, 1); }, kNone, kNone,
                    {2, 3, 1}, {0, 20, 0}, {0, 6, 0}},
        ClosestCase{"CapsuleScaledSide", [](auto& go) -> auto& { return MakeCapsule(go, 1, 4, 1); }, kNone, kNone,
                    {2, 3, 1}, {0, 0, 10}, {0, 0, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BoundsEncloseTheWorldShape) {
  auto& box = Box("box", {1, 2, 3}, {2, 4, 6});
  EXPECT_EQ(box.Bounds().Min(), glm::vec3(0, 0, 0));
  EXPECT_EQ(box.Bounds().Max(), glm::vec3(2, 4, 6));
  box.GetTransform().SetEulerAngles({0, 90, 0});  // swaps x and z
  ExpectNear(box.Bounds().Size(), {6, 4, 2});

  auto& ball = Sphere("ball", {0, 0, 0}, 1.0f);
  ball.GetTransform().SetLocalScale({1, 2, 1});
  // The largest scale, 2, sets the radius on every axis, so the bounds are a cube of side 4.
  ExpectNear(ball.Bounds().Size(), {4, 4, 4});

  auto& go = engine::GameObject::Create("capsule");
  go.GetTransform().SetPosition({0, 10, 0});
  const auto& capsule = MakeCapsule(go, 0.5f, 3, 0);
  // Along x half the height, 1.5, counts; across it the radius, 0.5.
  ExpectNear(capsule.Bounds().Min(), {-1.5f, 9.5f, -0.5f});
  ExpectNear(capsule.Bounds().Max(), {1.5f, 10.5f, 0.5f});
}

TEST_F(PhysicsTest, ABadCapsuleDirectionWarnsAndFallsBackToY) {
  auto& go = engine::GameObject::Create("odd");
  // The cast is valid because MakeCapsule creates a CapsuleCollider, though it returns the base
  // type.
  auto& capsule = static_cast<engine::CapsuleCollider&>(MakeCapsule(go, 1, 4, 7));
  capsule.ApplyChanges();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "use 0 (x), 1 (y) or 2 (z)"));
  // Upright, the 4 m capsule ends at y = 2; lying along x or z it would end at its radius, 1.
  ExpectNear(capsule.ClosestPoint({0, 10, 0}), {0, 2, 0});
}

}  // namespace
