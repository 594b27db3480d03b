/*
 * Steps a follow rig through frames and checks where it stands and where it looks. The fixture
 * makes one target that the rig both follows and looks at, 10 up and 10 back from it. Tests move,
 * swap or destroy targets, and the rig answers during the next Step.
 */
#include "engine/render/FollowCameraRig.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class FollowCameraRigTest : public testing_support::EngineTest {
 protected:
  FollowCameraRigTest()
      : target(engine::GameObject::Create("Tornado").GetTransform()),
        rig(engine::GameObject::Create("Rig").AddComponent<engine::FollowCameraRig>()) {
    rig.SetFollow(&target);
    rig.SetLookAt(&target);
    rig.followOffset = {0, 10, -10};
  }
  glm::vec3 Gaze() const { return rig.GetTransform().Forward(); }

  engine::Transform& target;
  engine::FollowCameraRig& rig;
};

TEST_F(FollowCameraRigTest, TakesItsPlaceAtOnceOnTheFirstFrame) {
  target.SetPosition({5, 0, 5});
  Step();
  const glm::vec3 p = rig.GetTransform().Position();
  EXPECT_NEAR(glm::distance(p, glm::vec3(5, 10, -5)), 0.0f, 1e-4f);
  const glm::vec3 toTarget = glm::normalize(glm::vec3(0, -10, 10));
  // Both vectors have unit length, so a dot product of 1 means that they point the same way.
  EXPECT_NEAR(glm::dot(Gaze(), toTarget), 1.0f, 1e-4f);
  EXPECT_NEAR(rig.GetTransform().Right().y, 0.0f, 1e-4f);  // no roll
}

TEST_F(FollowCameraRigTest, DampingClosesPartOfTheGapEachFrame) {
  rig.positionDamping = 0.5f;
  // The first frame places the rig without damping, so the frame after the move measures damping
  // alone.
  Step();
  target.SetPosition({10, 0, 0});
  Step();
  // One frame of 1/60 s with damping 0.5 closes 1 - exp(-1/30) of the gap, about 3.3 percent, so x
  // is near 0.33. The 600 frames after it last 20 damping times, and what is left of the gap is
  // far below the tolerance.
  const float expected = 10.0f * (1.0f - std::exp(-(1.0f / 60.0f) / 0.5f));
  EXPECT_NEAR(rig.GetTransform().Position().x, expected, 1e-3f);
  Step(600);
  EXPECT_NEAR(rig.GetTransform().Position().x, 10.0f, 1e-3f);
}

TEST_F(FollowCameraRigTest, ZeroDampingSnapsEveryFrame) {
  rig.positionDamping = 0.0f;
  rig.rotationDamping = 0.0f;
  Step();
  target.SetPosition({-4, 2, 7});
  Step();
  EXPECT_NEAR(glm::distance(rig.GetTransform().Position(), glm::vec3(-4, 12, -3)), 0.0f, 1e-4f);
}

TEST_F(FollowCameraRigTest, LooksAtTheLookAtTargetWhileFollowingAnother) {
  engine::Transform& marker = engine::GameObject::Create("Marker").GetTransform();
  marker.SetPosition({20, 0, 0});
  // Only the look-at target changes; the rig still takes its position from the fixture's target.
  rig.SetLookAt(&marker);
  Step();
  const glm::vec3 toMarker = glm::normalize(glm::vec3(20, 0, 0) - rig.GetTransform().Position());
  EXPECT_NEAR(glm::dot(Gaze(), toMarker), 1.0f, 1e-4f);
}

TEST_F(FollowCameraRigTest, WithoutTargetsItStaysPut) {
  rig.SetFollow(nullptr);
  rig.SetLookAt(nullptr);
  rig.GetTransform().SetPosition({1, 2, 3});
  Step(5);
  EXPECT_EQ(rig.GetTransform().Position(), glm::vec3(1, 2, 3));
}

TEST_F(FollowCameraRigTest, ADestroyedTargetIsLetGo) {
  Step();
  const glm::vec3 before = rig.GetTransform().Position();
  // The transform is gone before the next frame, so the rig has to drop its reference rather than
  // read it. With no target left it holds its last position.
  engine::DestroyImmediate(target.GetGameObject());
  Step(3);
  EXPECT_EQ(rig.GetTransform().Position(), before);
  EXPECT_EQ(rig.Follow(), nullptr);
}

}  // namespace
