/*
 * Checks the ready-made tweens for transforms: moves, rotations, scales, jumps, punches, shakes
 * and blendable moves. Each test makes its own objects, starts one or more tweens on them and
 * steps time, either to a known moment or frame by frame to watch the path. The frame loops count
 * on a frame of 1/16 s, so that 16 frames make up 1 s and 32 frames 2 s. End positions are mostly
 * compared exactly, because a tween must land on its destination without leftover rounding.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

namespace engine::testing {
namespace {

class TweensTest : public TweenFixture {
 protected:
  // The transform belongs to a new GameObject and is handed out by reference, so it is usable only
  // while that object exists.
  Transform& NewTransform(const glm::vec3& position = glm::vec3(0.0f)) {
    Transform& t = GameObject::Create("moved").GetTransform();
    t.SetPosition(position);
    return t;
  }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(TweensTest, MoveIsInWorldSpaceAndLocalMoveInParentSpace) {
  Transform& parent = NewTransform({10, 0, 0});
  Transform& world = NewTransform();
  Transform& local = NewTransform();
  world.SetParent(&parent);
  local.SetParent(&parent);
  // Both children get the same numbers under a parent at x = 10. In world space the first must end
  // at 1, which is −9 relative to the parent, while the second ends at 1 relative to the parent.
  Tweens::Move(world, {1, 2, 3}, 1.0f);
  Tweens::LocalMove(local, {1, 2, 3}, 1.0f);
  Seconds(1.0f);
  EXPECT_EQ(world.Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(local.LocalPosition(), glm::vec3(1, 2, 3));
}

TEST_F(TweensTest, SnappingWritesWholeUnits) {
  Transform& t = NewTransform();
  Tweens::Move(t, {10, 0, 0}, 1.0f, true).SetEase(Ease::Linear);
  // 10 × 0.3125 = 3.125, which snapping turns into 3.
  Seconds(0.3125f);
  EXPECT_EQ(t.Position().x, 3.0f);
}

TEST_F(TweensTest, RotateTakesTheShortWay) {
  Transform& t = NewTransform();
  Tweens::LocalRotate(t, glm::vec3(0, 270, 0), 1.0f).SetEase(Ease::Linear);
  Seconds(0.5f);
  EXPECT_NEAR(t.LocalEulerAngles().y, 315.0f, 1e-2f);  // −45°, not +135°
  Seconds(0.5f);
  // A quaternion and its negative stand for the same rotation, so the absolute dot product is
  // compared with 1, not the components.
  EXPECT_NEAR(std::abs(glm::dot(t.LocalRotation(), EulerToQuat({0, 270, 0}))), 1.0f, 1e-5f);
}

TEST_F(TweensTest, RelativeRotationAddsEulerAngles) {
  Transform& t = NewTransform();
  Tweens::Rotate(t, glm::vec3(0, 270, 0), 1.0f).SetEase(Ease::Linear).SetRelative();
  // A relative rotation goes through the whole angle, so halfway to 270° is 135°, where the short
  // way would give −45°.
  Seconds(0.5f);
  EXPECT_NEAR(t.EulerAngles().y, 135.0f, 1e-2f);
}

TEST_F(TweensTest, ScaleReachesItsDestination) {
  Transform& t = NewTransform();
  Tweens::Scale(t, {2, 3, 4}, 0.5f);
  Seconds(0.5f);
  EXPECT_EQ(t.LocalScale(), glm::vec3(2, 3, 4));
}

TEST_F(TweensTest, JumpLandsOnTheEndPointAfterTheGivenNumberOfHops) {
  for (const int jumps : {1, 3}) {
    Transform& t = NewTransform({0, 1, 0});
    const glm::vec3 end(4, 1, 2);
    Tweens::Jump(t, end, 2.0f, jumps, 2.0f).SetEase(Ease::Linear);
    int landings = 0;
    float highest = 0.0f, lastY = 1.0f;
    bool rising = true;
    // 32 frames span the whole 2 s. A landing is counted when the height stops falling and turns
    // upwards again, so the loop sees only the landings between hops.
    for (int i = 0; i < 32; ++i) {
      Frames(1);
      const float y = t.Position().y;
      highest = std::max(highest, y);
      if (rising && y < lastY) rising = false;
      if (!rising && y >= lastY) {
        ++landings;
        rising = true;
      }
      lastY = y;
    }
    // With one hop the loop counts none, with three it counts two.
    ++landings;  // the last hop ends on the end point
    EXPECT_EQ(landings, jumps);
    EXPECT_EQ(t.Position(), end);
    // The start height of 1 plus the jump height of 2 puts the peak at 3. The tolerance allows for
    // a peak that falls between two frames.
    EXPECT_NEAR(highest, 3.0f, 0.05f);
  }
}

TEST_F(TweensTest, PunchesSwingAndReturnToTheStart) {
  Transform& t = NewTransform({1, 2, 3});
  t.SetLocalEulerAngles({0, 30, 0});
  const glm::quat rotation = t.LocalRotation();
  // The three punches run together on one transform, each on its own property, and must not
  // disturb each other.
  Tweens::PunchPosition(t, {0, 1, 0}, 1.0f, 5, 0.5f);
  Tweens::PunchScale(t, {0.5f, 0.5f, 0.5f}, 1.0f, 4);
  Tweens::PunchRotation(t, {0, 0, 20}, 1.0f, 6);
  float highest = 2.0f, lowest = 2.0f, biggest = 1.0f;
  // 15 frames sample the swing and stop just short of the end; the 16th, below, completes the 1 s.
  for (int i = 0; i < 15; ++i) {
    Frames(1);
    highest = std::max(highest, t.LocalPosition().y);
    lowest = std::min(lowest, t.LocalPosition().y);
    biggest = std::max(biggest, t.LocalScale().x);
  }
  EXPECT_GT(highest, 2.3f);
  EXPECT_LT(lowest, 1.95f);
  // The push is 1 unit up from y = 2, so half of it downwards can reach 1.5 at the lowest.
  EXPECT_GT(lowest, 1.5f);  // elasticity 0.5 swings back less than it pushes
  EXPECT_GT(biggest, 1.2f);
  Frames(1);
  EXPECT_EQ(t.LocalPosition(), glm::vec3(1, 2, 3));
  EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));
  EXPECT_NEAR(std::abs(glm::dot(t.LocalRotation(), rotation)), 1.0f, 1e-6f);
}

TEST_F(TweensTest, ShakeStaysWithinItsStrengthFadesAndEndsAtTheStart) {
  for (const bool fadeOut : {true, false}) {
    Transform& t = NewTransform({5, 5, 5});
    const glm::vec3 strength(0.5f);  // the same on every axis, so sizes compare
    Tweens::ShakePosition(t, 2.0f, strength, 10, 45.0f, false, fadeOut).SetEase(Ease::Linear);
    float early = 0.0f, late = 0.0f;
    // 31 of the 32 frames are sampled, since the last one is back at the start. The first 8 give
    // the early size and the last 7 the late one.
    for (int i = 0; i < 31; ++i) {
      Frames(1);
      const glm::vec3 off = t.LocalPosition() - glm::vec3(5.0f);
      EXPECT_LE(std::abs(off.x), strength.x + 1e-4f);
      EXPECT_LE(std::abs(off.y), strength.y + 1e-4f);
      EXPECT_LE(std::abs(off.z), strength.z + 1e-4f);
      const float size = glm::length(off);
      if (i < 8) early = std::max(early, size);
      if (i >= 24) late = std::max(late, size);
    }
    EXPECT_GT(early, 0.1f);
    // A fading shake must have lost over half its early size by then, and one without fading must
    // not.
    if (fadeOut) {
      EXPECT_LT(late, 0.5f * early);
    } else {
      EXPECT_GT(late, 0.5f * early);
    }
    Frames(1);
    EXPECT_EQ(t.LocalPosition(), glm::vec3(5.0f));
  }
}

TEST_F(TweensTest, BlendableMovesAddUp) {
  Transform& t = NewTransform({1, 0, 0});
  Tweens::BlendableMoveBy(t, {2, 0, 0}, 1.0f);
  Tweens::BlendableMoveBy(t, {0, 0, -3}, 0.5f).SetEase(Ease::InBack);
  Tweens::BlendableMoveBy(t, {1, 1, 0}, 1.0f).SetDelay(0.25f);
  // 0.5 s here and 0.75 s below make 1.25 s, just enough for the third move with its 0.25 s delay
  // and 1 s duration.
  Seconds(0.5f);
  t.Translate({0, 10, 0});  // moves made by others stay
  Seconds(0.75f);
  // Every offset is added to whatever position is there: x = 1 + 2 + 1, y = 1 + 10 and z = −3. A
  // tween writing absolute positions would wipe out the others and the Translate.
  ExpectNear(t.Position(), {4, 11, -3});
}

TEST_F(TweensTest, PositionFromACustomGetterUsesTheTargetBinding) {
  GameObject& go = GameObject::Create("owner");
  glm::vec3 v(0.0f);
  Tween t = Tweens::To<glm::vec3>([&] { return v; }, [&](const glm::vec3& x) { v = x; }, {1, 1, 1}, 1.0f)
                .SetTarget(go);
  // The tween is still halfway, so Kill has a live one to find. Only SetTarget links it to the
  // object, as its getter and setter touch just a local vector.
  Seconds(0.5f);
  EXPECT_EQ(Tweens::Kill(go), 1);
  EXPECT_FALSE(t.IsActive());
}

}  // namespace
}  // namespace engine::testing
