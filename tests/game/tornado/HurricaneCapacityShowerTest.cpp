// The capacity counter over the tornado: created and shown before the first frame, shown
// again with the new numbers on every change and hidden a little later, kept up by a
// change that fills the tornado unless a timer from an earlier change is still running.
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

TEST_F(HurricaneCapacityShowerTest, TheCounterHidesAfterItsTimeAndComesBackWithTheNextChange) {
  Seconds(0.9f);
  EXPECT_TRUE(Shown());
  UntilHidden();
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(shower->IsHidable());
  Capture(3);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Label(), "3/10");
  EXPECT_TRUE(shower->IsHidable());
  EXPECT_FLOAT_EQ(shower->TimerHide(), 1.0f);
}

TEST_F(HurricaneCapacityShowerTest, ACaptureThatFillsTheTornadoKeepsTheCounterUp) {
  UntilHidden();
  Capture(10);
  EXPECT_EQ(Label(), "Full");
  EXPECT_FALSE(shower->IsHidable());
  Seconds(5.0f);
  EXPECT_TRUE(Shown());
}

TEST_F(HurricaneCapacityShowerTest, AFillingCaptureStillHidesWhenAnEarlierTimerRuns) {
  UntilHidden();
  Capture(5);
  Seconds(0.5f);
  Capture(5);
  EXPECT_EQ(Label(), "Full");
  EXPECT_TRUE(shower->IsHidable()) << "the earlier timer is not restarted, nor stopped";
  EXPECT_NEAR(shower->TimerHide(), 0.5f, 0.02f);
  Seconds(0.5f + kCapacityShowSeconds + 0.1f);
  EXPECT_FALSE(Shown());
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
