// The objective arrow: shown by PointAt and hidden by Stop (keeping its target), turned
// along the ground towards the target, and as long as the distance but never longer than
// its authored length.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "game/tornado/ObjectivePointer.h"
#include "support/EngineFixture.h"

namespace {

// The arrow object starts inactive, and its mask is a child whose z scale stands for the arrow's
// length, which Length() reads back. _maskTR is set before a test calls PointAt, the call that is
// expected to switch the object on.
class ObjectivePointerTest : public testing_support::EngineTest {
 protected:
  static constexpr float kAuthoredLength = 6.0f;

  ObjectivePointerTest() {
    auto& go = engine::GameObject::Create("Pointer");
    go.SetActive(false);
    auto& mask = engine::GameObject::Create("Mask");
    mask.GetTransform().SetParent(&go.GetTransform(), false);
    mask.GetTransform().SetLocalScale({1, 1, kAuthoredLength});
    pointer = &go.AddComponent<ObjectivePointer>();
    pointer->_maskTR = &mask.GetTransform();
    target = &engine::GameObject::Create("Target").GetTransform();
  }
  float Length() const { return pointer->_maskTR->LocalScale().z; }

  ObjectivePointer* pointer = nullptr;
  engine::Transform* target = nullptr;
};

TEST_F(ObjectivePointerTest, PointAtShowsTheArrowAlongTheGroundAtTheTarget) {
  // On the ground the target is 3 and 4 away, so the distance is 5 and the direction is 3/5 and
  // 4/5. If the height of 5 counted, the distance would be about 7.07 and the length would stop at
  // 6.
  target->SetPosition({3, 5, 4});
  pointer->PointAt(target);
  EXPECT_TRUE(pointer->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(pointer->MaxMaskLength(), kAuthoredLength);
  Step();
  const glm::vec3 forward = pointer->GetTransform().Forward();
  EXPECT_NEAR(forward.x, 0.6f, 1e-4f);
  EXPECT_NEAR(forward.y, 0.0f, 1e-4f) << "the height of the target does not tilt it";
  EXPECT_NEAR(forward.z, 0.8f, 1e-4f);
  EXPECT_FLOAT_EQ(Length(), 5.0f);
}

TEST_F(ObjectivePointerTest, ShrinksAsTheTargetComesCloserAndNeverGrowsBeyondItsLength) {
  pointer->PointAt(target);
  // The distances run from far to near: 20 is cut to 6, 6 is the border itself, and below it the
  // length equals the distance. The x scale has to stay at 1 throughout.
  for (const auto& [distance, length] : {std::pair{20.0f, 6.0f}, {6.0f, 6.0f}, {2.5f, 2.5f}, {0.5f, 0.5f}}) {
    SCOPED_TRACE(distance);
    target->SetPosition({0, 0, distance});
    Step();
    EXPECT_FLOAT_EQ(Length(), length);
    EXPECT_FLOAT_EQ(pointer->_maskTR->LocalScale().x, 1.0f);
  }
}

TEST_F(ObjectivePointerTest, StopHidesTheArrowAndKeepsItsTarget) {
  pointer->PointAt(target);
  pointer->Stop();
  EXPECT_FALSE(pointer->GetGameObject().ActiveSelf());
  EXPECT_EQ(pointer->Target().Get(), target);
}

}  // namespace
