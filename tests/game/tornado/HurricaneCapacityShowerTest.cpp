// The capacity counter over the tornado: created and shown before the first frame, kept up
// with the current numbers while the tornado holds anything, hidden a little after it is
// empty, and always back at full size when it comes back.
#include <gtest/gtest.h>

#include "game/tornado/CaptureFixture.h"
#include "game/tornado/HurricaneCapacityShower.h"
#include "ui/hud/HudKit.h"

namespace {

using capturetest::CaptureTest;
using hudtest::kCapacityShowSeconds;

class HurricaneCapacityShowerTest : public CaptureTest {
 protected:
  HurricaneCapacityShowerTest() {
    shower = &hurricane->GetGameObject().AddComponent<HurricaneCapacityShower>();
    shower->_templateUI = hud.capacityTemplate;
    shower->_hurricane = hurricane;
    shower->timeToHide = 1.0f;
    Step();
  }
  void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
  void Capture(int capacity) {
    ASSERT_TRUE(hurricane->TakePickable(&MakePickable({100, 0, 0}, MakeStats(capacity))));
  }
  hudtest::UICapacity& Counter() const { return *shower->UI(); }
  bool Shown() const { return Counter().GetGameObject().ActiveSelf(); }
  std::string Label() const { return Counter().textField->GetText(); }
  // Past the hide timer and the hide animation.
  void UntilHidden() { Seconds(shower->timeToHide + kCapacityShowSeconds + 0.1f); }

  hudtest::HudKit hud;
  HurricaneCapacityShower* shower = nullptr;
};

TEST_F(HurricaneCapacityShowerTest, BeforeTheFirstFrameTheCounterIsLinkedOverTheTornadoAndShowsItsNumbers) {
  ASSERT_TRUE(IsNotNull(shower->UI()));
  EXPECT_EQ(hud.controller->LinkOf(&hurricane->GetTransform()), shower->UI().Get());
  EXPECT_EQ(Counter().Offset(), glm::vec3(0, 1, 0));
  EXPECT_EQ(Label(), "0/10");
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(shower->IsHidable());
}

TEST_F(HurricaneCapacityShowerTest, AnEmptyTornadosCounterHidesAfterItsTimeAndComesBackWithTheNextCapture) {
  Seconds(0.9f);
  EXPECT_TRUE(Shown());
  UntilHidden();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(shower->IsHidable());
  Capture(3);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Label(), "3/10");
}

TEST_F(HurricaneCapacityShowerTest, TheCounterStaysWhileTheTornadoHoldsAnythingFullOrNot) {
  for (int capacity : {3, 7}) {
    Capture(capacity);
    EXPECT_FALSE(shower->IsHidable());
    Seconds(5.0f);
    EXPECT_TRUE(Shown()) << "holding " << hurricane->CapacityUsed();
  }
  EXPECT_EQ(Label(), "Full");
}

TEST_F(HurricaneCapacityShowerTest, EmptiedTheCounterHidesALittleLater) {
  Capture(4);
  Seconds(3.0f);
  hurricane->RemoveFirstPickables();
  EXPECT_EQ(Label(), "0/10");
  EXPECT_TRUE(shower->IsHidable());
  EXPECT_FLOAT_EQ(shower->TimerHide(), 1.0f);
  Seconds(0.9f);
  EXPECT_TRUE(Shown());
  UntilHidden();
  EXPECT_FALSE(Shown());
}

TEST_F(HurricaneCapacityShowerTest, ACaptureDuringTheHideBringsTheCounterBackAtFullSize) {
  // The hide plays its tween backwards; a capture caught it part of the way down, and the
  // counter went on shrinking over a tornado that held something.
  Seconds(shower->timeToHide + kCapacityShowSeconds / 3.0f);
  ASSERT_TRUE(Counter().GetGameObject().ActiveSelf());
  ASSERT_LT(Counter().GetTransform().LocalScale().x, 0.9f) << "the hide is under way";
  EXPECT_FALSE(shower->IsShown());
  Capture(2);
  EXPECT_TRUE(shower->IsShown());
  Seconds(kCapacityShowSeconds + 0.1f);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Counter().GetTransform().LocalScale(), glm::vec3(1.0f));
  Seconds(3.0f);
  EXPECT_EQ(Counter().GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(HurricaneCapacityShowerTest, WithoutAHudItSaysHowToFixTheScene) {
  engine::DestroyImmediate(hud.controller->GetGameObject());
  auto& go = engine::GameObject::Create("Second");
  auto& another = go.AddComponent<HurricaneCapacityShower>();
  another._templateUI = hud.capacityTemplate;
  another._hurricane = hurricane;
  Step();
  EXPECT_TRUE(IsNull(another.UI()));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "GamescreenUIController"));
}

}  // namespace
