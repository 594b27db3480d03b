// Static triangle-mesh colliders: built from code or from scene data, hit by rays, touched
// by triggers, closest points on the surface, and refusal of broken meshes.
#include "PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/SceneManager.h"

namespace {

using physics_test::Events;
using physics_test::ExpectNear;
using physics_test::PhysicsTest;

// A flat 10 × 10 m square around the origin, in the xz plane, facing up.
engine::MeshCollider& Ground(const glm::vec3& position, const glm::vec3& scale = glm::vec3(1.0f)) {
  auto& go = engine::GameObject::Create("ground");
  // The pose is set before SetMesh because a mesh collider keeps the pose it had when it was read;
  // moving the object later needs ApplyChanges.
  go.GetTransform().SetPosition(position);
  go.GetTransform().SetLocalScale(scale);
  auto& mesh = go.AddComponent<engine::MeshCollider>();
  // Both triangles share the diagonal from corner 0 to corner 2. The order 0, 2, 1 makes the cross
  // product of the edges 0-2 and 0-1 point along +y, and 0, 3, 2 does the same for the other half.
  mesh.SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
  return mesh;
}

TEST_F(PhysicsTest, RaysHitAMeshAndItsNormalFacesTheRay) {
  auto& ground = Ground({0, 2, 0});
  EXPECT_TRUE(ground.IsInWorld());
  // A mesh is in the world but is not counted among the colliders watched for moves.
  EXPECT_EQ(World().MovingColliderCount(), 0u);
  const auto down = engine::Physics::Raycast({1, 10, 1}, {0, -1, 0});
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->collider, &ground);
  ExpectNear(down->point, {1, 2, 1});
  ExpectNear(down->normal, {0, 1, 0});
  // The ray starts at y = 10 and the square lies at y = 2, so the distance is 8.
  EXPECT_NEAR(down->distance, 8.0f, 1e-3f);
  // The square ends at x = 5, so a ray at x = 6 passes beside it.
  EXPECT_FALSE(engine::Physics::Raycast({6, 10, 0}, {0, -1, 0}).has_value());
  // From below the same triangles are hit again, with the normal turned to -y: a mesh has no
  // see-through back side for rays.
  const auto up = engine::Physics::Raycast({1, -10, 1}, {0, 1, 0});
  ASSERT_TRUE(up.has_value());
  ExpectNear(up->normal, {0, -1, 0});
}

TEST_F(PhysicsTest, AMeshFollowsItsTransformWhenRead) {
  auto& ground = Ground({0, 0, 0}, {2, 1, 2});
  // x = 9 lies on the mesh only because the scale of 2 stretches its half-width from 5 to 10.
  EXPECT_TRUE(engine::Physics::Raycast({9, 10, 0}, {0, -1, 0}).has_value());
  ExpectNear(ground.Bounds().Min(), {-10, 0, -10});
  ExpectNear(ground.Bounds().Max(), {10, 0, 10});
  // The nearest surface point keeps x = 3, drops to the plane at y = 0 and stops at the edge, z =
  // 10.
  ExpectNear(ground.ClosestPoint({3, 4, 20}), {3, 0, 10});
  ExpectNear(ground.ClosestPoint({3, -4, 1}), {3, 0, 1});
  // Always static: moved only when asked to re-read.
  ground.GetTransform().SetPosition({0, 5, 0});
  // A step does not pick up the move: the ray below still lands at y = 0 until ApplyChanges reads
  // the new height of 5.
  Step();
  EXPECT_NEAR(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0})->point.y, 0.0f, 1e-3f);
  ground.ApplyChanges();
  EXPECT_NEAR(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0})->point.y, 5.0f, 1e-3f);
}

TEST_F(PhysicsTest, TriggersTouchingAMeshReport) {
  Ground({0, 0, 0});
  // The ball's lowest point is at 2.5, so the first step has nothing to report.
  auto& ball = Sphere("ball", {0, 3, 0}, 0.5f, true);
  auto& log = Log(ball);
  Step();
  // With radius 0.5 a centre at 0.4 reaches the plane, while 0.6 below leaves a gap of 0.1. The
  // spot (2, 2) lies on the diagonal shared by both triangles, yet one enter is expected, not two.
  ball.GetTransform().SetPosition({2, 0.4f, 2});
  Step();
  ball.GetTransform().SetPosition({2, 0.6f, 2});
  Step();
  EXPECT_EQ(log.events, (Events{"enter ground", "exit ground"}));
}

struct BrokenMesh {
  const char* name;
  std::vector<glm::vec3> vertices;
  std::vector<int> triangles;
};

class BrokenMeshes : public PhysicsTest, public ::testing::WithParamInterface<BrokenMesh> {};

TEST_P(BrokenMeshes, StayOutOfTheWorldWithAWarning) {
  auto& go = engine::GameObject::Create("cliff");
  auto& mesh = go.AddComponent<engine::MeshCollider>();
  // Drops what was logged up to here, so the warning checked below comes from SetMesh.
  log.Clear();
  mesh.SetMesh(GetParam().vertices, GetParam().triangles);
  EXPECT_FALSE(mesh.IsInWorld());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "MeshCollider on 'cliff'"));
  EXPECT_FALSE(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0}).has_value());
  // A good mesh later brings it back when it is enabled again.
  mesh.SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 2, 1});
  // Enabling makes the collider try to join again with the mesh it now holds. The state between
  // SetMesh and this toggle is not checked.
  mesh.SetEnabled(false);
  mesh.SetEnabled(true);
  EXPECT_TRUE(mesh.IsInWorld());
}

// Index 3 is the first one past three vertices, and -1 can be written because indices are signed.
// The last argument turns the name field into the test's suffix, so names must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Physics, BrokenMeshes,
                         ::testing::Values(BrokenMesh{"NoTriangles", {{0, 0, 0}}, {}},
                                           BrokenMesh{"NotMultipleOfThree", {{0, 0, 0}, {1, 0, 0}}, {0, 1}},
                                           BrokenMesh{"IndexOutOfRange", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}},
                                           BrokenMesh{"NegativeIndex", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, -1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CollidersLoadFromSceneData) {
  Write("scenes/Beach.scene.json", R"({"objects": [
    {"id": "sand", "name": "Sand", "position": [0, 1, 0], "components": [
      {"type": "engine::MeshCollider", "fields": {
        "vertices": [[-5, 0, -5], [5, 0, -5], [5, 0, 5], [-5, 0, 5]], "triangles": [0, 2, 1, 0, 3, 2]}}]},
    {"id": "zone", "name": "Zone", "layer": 4, "position": [0, 1, 0], "components": [
      {"type": "engine::BoxCollider", "fields": {"isTrigger": true, "size": [2, 2, 2], "center": [0, 0.5, 0]}},
      {"type": "engine::CapsuleCollider", "fields": {"radius": 0.25, "height": 3, "direction": 2, "isStatic": true}},
      {"type": "engine::SphereCollider", "fields": {"radius": 0.75}}]}
  ]})");
  ASSERT_TRUE(Engine().Service<engine::SceneManager>().LoadScene("scenes/Beach.scene.json"));
  // The scene holds one collider of each type, so the first one found is the one meant.
  auto* box = engine::FindFirstObjectByType<engine::BoxCollider>();
  auto* capsule = engine::FindFirstObjectByType<engine::CapsuleCollider>();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(capsule, nullptr);
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->Layer(), 4);
  EXPECT_EQ(capsule->direction, 2);
  EXPECT_TRUE(capsule->IsStatic());
  // Four colliders are the mesh plus the box, capsule and sphere of the zone. The mesh and the
  // capsule marked isStatic are not moving ones, which leaves two.
  EXPECT_EQ(World().ColliderCount(), 4u);
  EXPECT_EQ(World().MovingColliderCount(), 2u);
  // At x = 3 the ray is clear of the zone, whose longest reach from its centre is 1.5, half the
  // capsule's height.
  const auto hit = engine::Physics::Raycast({3, 10, 3}, {0, -1, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->GetGameObject().Name(), "Sand");
  EXPECT_NEAR(hit->point.y, 1.0f, 1e-3f);
  Step();
  // The box spans y from 0.5 to 2.5 in the world (1 + 0.5, give or take 1), so the sand at y = 1
  // cuts through it.
  EXPECT_TRUE(World().InContact(*box, *engine::FindFirstObjectByType<engine::MeshCollider>()));
}

}  // namespace
