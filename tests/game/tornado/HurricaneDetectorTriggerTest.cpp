// The tornado detector's trigger: a collider carrying a Hurricane that enters is detected
// and remembered, one tagged "Player" that leaves is undetected, anything else is ignored,
// and the tornado seen last is kept after it leaves.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/tornado/CaptureFixture.h"
#include "game/tornado/HurricaneDetectorTrigger.h"

namespace {

using capturetest::CaptureTest;

// Each test starts with the tornado outside the trigger and both counters at zero, so each count
// comes from moves the test makes itself.
class HurricaneDetectorTriggerTest : public CaptureTest {
 protected:
  // The tornado gets the "Player" tag because leaving is only reported for that tag. It is moved
  // away before the detector exists, so its first Inside is a real entry. The box is 6 m wide
  // around the origin, so it reaches 3 m out along x: x = 0 is inside and x = 100 far outside.
  HurricaneDetectorTriggerTest() {
    hurricane->GetGameObject().SetTag("Player");
    Away(hurricane->GetGameObject());
    auto& go = engine::GameObject::Create("Beach");
    go.SetLayer(capturetest::kZoneLayer);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {6, 6, 6};
    detector = &go.AddComponent<HurricaneDetectorTrigger>();
    detector->onDetected.runtime.Subscribe([this] { ++detected; });
    detector->onUndetected.runtime.Subscribe([this] { ++undetected; });
    Step();
  }
  // The frame run here gives physics the chance to report the contact, so callers can read the
  // counters directly afterwards.
  void Inside(engine::GameObject& go) {
    go.GetTransform().SetPosition({0, 0, 0});
    Step();
  }
  void Away(engine::GameObject& go) {
    go.GetTransform().SetPosition({100, 0, 0});
    Step();
  }

  HurricaneDetectorTrigger* detector = nullptr;
  int detected = 0;
  int undetected = 0;
};

TEST_F(HurricaneDetectorTriggerTest, DetectsTheTornadoComingInAndGoingOutAndRemembersIt) {
  Inside(hurricane->GetGameObject());
  EXPECT_EQ(detected, 1);
  EXPECT_EQ(detector->LastDetected().Get(), hurricane);
  Away(hurricane->GetGameObject());
  EXPECT_EQ(undetected, 1);
  EXPECT_EQ(detector->LastDetected().Get(), hurricane) << "kept after it left";
}

TEST_F(HurricaneDetectorTriggerTest, LeavingWithoutThePlayerTagRaisesNothing) {
  Inside(hurricane->GetGameObject());
  // The tag changes while the tornado is inside. The entry has already been counted, so only the
  // exit can be affected.
  hurricane->GetGameObject().SetTag("Untagged");
  Away(hurricane->GetGameObject());
  EXPECT_EQ(detected, 1);
  EXPECT_EQ(undetected, 0);
}

TEST_F(HurricaneDetectorTriggerTest, AColliderWithoutATornadoIsNotDetected) {
  auto& other = engine::GameObject::Create("Gull");
  other.SetLayer(capturetest::kTornadoLayer);
  other.AddComponent<engine::SphereCollider>().radius = 0.5f;
  // A new object stands at the origin, inside the box. Moving it out first makes the next line a
  // true entry.
  Away(other);
  Inside(other);
  EXPECT_EQ(detected, 0);
  EXPECT_TRUE(IsNull(detector->LastDetected()));
}

}  // namespace
