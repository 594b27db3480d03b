/*
 * Checks how transforms combine with their parents, keep their children in order and report
 * changes, and how Euler angles convert to quaternions and back. The transform tests build small
 * hierarchies on the fixture's engine and compare world and local values worked out by hand. The
 * Euler test needs no engine.
 */
#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"
#include "support/EngineFixture.h"

namespace {

using TransformTest = testing_support::EngineTest;

// Compares each component with an absolute tolerance of 1e-4, since composed rotations and scales
// are rarely exact in floats.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                         << b.y << "," << b.z;
}

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
  auto& parent = engine::GameObject::Create("p").GetTransform();
  auto& child = engine::GameObject::Create("c").GetTransform();
  child.SetParent(&parent, false);
  parent.SetPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  child.SetLocalPosition({0, 0, 1});
  // +z rotated 90° about y is +x; scaled by 2.
  ExpectNear(child.Position(), {12, 0, 0});
  ExpectNear(child.LossyScale(), {2, 2, 2});
  ExpectNear(child.InverseTransformPoint(child.Position()), {0, 0, 0});
  ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
  // Moving the parent moves the cached child pose.
  parent.SetPosition({0, 5, 0});
  // The child's offset of (2, 0, 0) from its parent is unchanged, so the world position is (0, 5,
  // 0) + (2, 0, 0).
  ExpectNear(child.Position(), {2, 5, 0});
}

TEST_F(TransformTest, SetParentKeepsOrResetsTheWorldPose) {
  auto& parent = engine::GameObject::Create("p").GetTransform();
  parent.SetPosition({3, 0, 0});
  parent.SetLocalScale({2, 1, 1});
  auto& a = engine::GameObject::Create("a").GetTransform();
  a.SetPosition({5, 1, 0});
  a.SetParent(&parent, true);
  ExpectNear(a.Position(), {5, 1, 0});
  // The local position is solved from the kept world one: x is (5 - 3) / 2 = 1. The world scale
  // stays 1 because the local scale takes up the parent's 2.
  ExpectNear(a.LocalPosition(), {1, 1, 0});
  ExpectNear(a.LossyScale(), {1, 1, 1});

  auto& b = engine::GameObject::Create("b").GetTransform();
  b.SetPosition({5, 1, 0});
  b.SetParent(&parent, false);
  ExpectNear(b.LocalPosition(), {5, 1, 0});
  // Here the old position is taken over as a local one, so x becomes 3 + 2 * 5 = 13.
  ExpectNear(b.Position(), {13, 1, 0});

  // a already hangs under parent, so this would close a loop.
  EXPECT_THROW(parent.SetParent(&a), engine::HierarchyCycleException);
}

TEST_F(TransformTest, ChildrenKeepOrderAndSiblingIndexMoves) {
  auto& p = engine::GameObject::Create("p").GetTransform();
  for (const char* n : {"a", "b", "c"}) engine::GameObject::Create(n).GetTransform().SetParent(&p);
  // Moving c to the front shifts the others back by one: a, b, c becomes c, a, b.
  p.GetChild(2).SetSiblingIndex(0);
  EXPECT_EQ(p.GetChild(0).GetGameObject().Name(), "c");
  EXPECT_EQ(p.GetChild(1).GetGameObject().Name(), "a");
  EXPECT_EQ(p.Find("b"), &p.GetChild(2));
  EXPECT_EQ(p.GetChild(1).SiblingIndex(), 1u);
  EXPECT_THROW(p.GetChild(3), engine::ChildIndexException);
}

TEST_F(TransformTest, ChangeStampGrowsForDescendantsOfAMovedTransform) {
  auto& p = engine::GameObject::Create("p").GetTransform();
  auto& c = engine::GameObject::Create("c").GetTransform();
  c.SetParent(&p);
  (void)c.Position();
  // The pose is read first, so that any pending update is done before the stamp is taken and later
  // growth comes from the parent's move.
  const auto before = c.ChangeStamp();
  p.SetPosition({1, 2, 3});
  EXPECT_GT(c.ChangeStamp(), before);
  const auto now = c.ChangeStamp();
  p.SetPosition({1, 2, 3});  // no change, no stamp
  EXPECT_EQ(c.ChangeStamp(), now);
}

TEST(EulerTest, RoundTripsAndAppliesYawOutermost) {
  for (const glm::vec3 e : {glm::vec3(0, 0, 0), glm::vec3(30, 45, 10), glm::vec3(0, 270, 0), glm::vec3(80, 10, 350)}) {
    // Different angles can describe the same rotation, so the angles themselves are not compared.
    // Two directions at right angles are turned instead, which together fix the whole rotation.
    const glm::vec3 back = engine::QuatToEuler(engine::EulerToQuat(e));
    ExpectNear(engine::EulerToQuat(back) * glm::vec3(0, 0, 1), engine::EulerToQuat(e) * glm::vec3(0, 0, 1));
    ExpectNear(engine::EulerToQuat(back) * glm::vec3(0, 1, 0), engine::EulerToQuat(e) * glm::vec3(0, 1, 0));
  }
  ExpectNear(engine::EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
}

}  // namespace
