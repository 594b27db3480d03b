#include "engine/ui/FloatingJoystick.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "UiFixture.h"

namespace {

using engine::Joystick;
using engine::ui::FloatingJoystick;
using engine::ui::RectTransform;

void ExpectVec(const glm::vec2& actual, const glm::vec2& expected, const char* what = "") {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// The touch area is the screen's left half (x 0..270 px); the ring is 200 units = 100 px
// wide, so a finger 50 px from where it went down deflects the joystick fully.
class FloatingJoystickTest : public ui_test::UiTest {
 protected:
  FloatingJoystickTest() {
    area.color.a = 0.0f;  // invisible, still a raycast target
    joystick.pointerUp.Subscribe([this] { ++pointerUps; });
  }
  // The engine outlives this part of the fixture and lifts the finger as it goes.
  ~FloatingJoystickTest() override { joystick.pointerUp.Clear(); }
  engine::ui::Image& area = ImageElement("Area", {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .sizeDelta = {0, 0}});
  Joystick& joystick = Go(area).AddComponent<Joystick>();
  RectTransform& ring = Element("Ring", {.sizeDelta = {200, 200}}, &Go(area));
  RectTransform& knob = Element("Knob", {.sizeDelta = {80, 80}}, &ring.GetGameObject());
  FloatingJoystick& floating = AddFloating();
  int pointerUps = 0;

  FloatingJoystick& AddFloating() {
    // Set up while inactive, as a loaded scene would be, so it wakes with its ring known.
    Go(area).SetActive(false);
    auto& f = Go(area).AddComponent<FloatingJoystick>();
    f.background = &ring;
    f.handle = &knob;
    Go(area).SetActive(true);
    return f;
  }

  glm::vec2 RingCentre() const {
    const auto c = ring.GetWorldCorners();
    return (glm::vec2(c[0]) + glm::vec2(c[2])) * 0.5f;
  }
};

TEST_F(FloatingJoystickTest, TheRingAppearsWhereTheFingerGoesDown) {
  EXPECT_FALSE(ring.GetGameObject().ActiveSelf()) << "hidden while idle";
  Events().PointerDown(1, {100, 200});
  EXPECT_TRUE(floating.IsTouching());
  EXPECT_TRUE(ring.GetGameObject().ActiveSelf());
  ExpectVec(RingCentre(), {100, 200}, "ring centre");
  ExpectVec(joystick.Direction(), {0, 0});
}

struct DragCase {
  const char* name;
  glm::vec2 to;        // px from where the finger went down
  glm::vec2 expected;  // joystick input
};

class FloatingJoystickDragTest : public FloatingJoystickTest, public testing::WithParamInterface<DragCase> {};

TEST_P(FloatingJoystickDragTest, TheKnobFollowsWithinTheRing) {
  const DragCase& c = GetParam();
  Events().PointerDown(1, {100, 200});
  Events().PointerMove(1, glm::vec2(100, 200) + c.to);
  ExpectVec(joystick.Direction(), c.expected, "input");
  EXPECT_LE(glm::length(joystick.Direction()), 1.0f);
  // The knob is anchored at the ring's centre and moves in ring units (100 per full input).
  ExpectVec(knob.AnchoredPosition(), c.expected * 100.0f, "knob");
  ExpectVec(RingCentre(), {100, 200}, "the ring stays put");
}

INSTANTIATE_TEST_SUITE_P(Cases, FloatingJoystickDragTest,
                         testing::Values(DragCase{"HalfRight", {25, 0}, {0.5f, 0}},
                                         DragCase{"FullUp", {0, 50}, {0, 1}},
                                         DragCase{"BeyondTheRingDown", {0, -200}, {0, -1}},
                                         DragCase{"FarDiagonal", {300, 300}, {0.70710677f, 0.70710677f}},
                                         DragCase{"Inside", {-30, 20}, {-0.6f, 0.4f}}),
                         [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(FloatingJoystickTest, LiftingTheFingerResetsThroughTheJoysticksHandler) {
  Events().PointerDown(1, {100, 200});
  Events().PointerMove(1, {140, 200});
  Events().PointerUp(1, {140, 200});
  ExpectVec(joystick.Direction(), {0, 0});
  EXPECT_EQ(pointerUps, 1);
  EXPECT_FALSE(floating.IsTouching());
  EXPECT_FALSE(ring.GetGameObject().ActiveSelf());
  ExpectVec(knob.AnchoredPosition(), {0, 0}, "knob back at the centre");
}

TEST_F(FloatingJoystickTest, OneFingerSteersAndTouchesOutsideTheAreaAreNotItsOwn) {
  Events().PointerDown(5, {400, 200});  // right half: not the joystick's
  EXPECT_FALSE(floating.IsTouching());
  Events().PointerDown(1, {100, 200});
  Events().PointerDown(2, {150, 300});
  Events().PointerMove(2, {250, 300});
  ExpectVec(joystick.Direction(), {0, 0}, "the second finger does not steer");
  Events().PointerUp(2, {250, 300});
  EXPECT_TRUE(floating.IsTouching());
  EXPECT_EQ(pointerUps, 0);
}

TEST_F(FloatingJoystickTest, AnInterruptEndsTheTouchUntilTheFingerLifts) {
  Events().PointerDown(1, {100, 200});
  Events().PointerMove(1, {150, 200});
  joystick.OnPointerUp();  // what the tornado's movement does to stop it
  ExpectVec(joystick.Direction(), {0, 0});
  EXPECT_FALSE(floating.IsTouching());
  Events().PointerMove(1, {100, 250});
  ExpectVec(joystick.Direction(), {0, 0}, "the same finger no longer steers");
  Events().PointerUp(1, {100, 250});
  Events().PointerDown(1, {100, 200});
  Events().PointerMove(1, {100, 150});
  ExpectVec(joystick.Direction(), {0, -1}, "a new touch steers again");
}

TEST_F(FloatingJoystickTest, ArrowKeysAndWasdDriveTheSameInput) {
  auto& input = Engine().Service<engine::Input>();
  input.QueueKey(engine::Key::Right, true);
  Step();
  ExpectVec(joystick.Direction(), {1, 0});
  input.QueueKey(engine::Key::W, true);
  Step();
  ExpectVec(joystick.Direction(), {0.70710677f, 0.70710677f});
  input.QueueKey(engine::Key::Right, false);
  input.QueueKey(engine::Key::W, false);
  Step();
  ExpectVec(joystick.Direction(), {0, 0}, "released keys bring it to rest");

  // With no key held, other drivers (the autopilot) keep what they set.
  joystick.SetInput({0.3f, 0.0f});
  Step();
  ExpectVec(joystick.Direction(), {0.3f, 0});
}

TEST_F(FloatingJoystickTest, AFingerDownOverridesTheKeys) {
  auto& input = Engine().Service<engine::Input>();
  input.QueueKey(engine::Key::Left, true);
  input.QueuePointer({1, engine::PointerPhase::Down, {100, 200}});
  input.QueuePointer({1, engine::PointerPhase::Move, {100, 225}});
  Step();
  ExpectVec(joystick.Direction(), {0, 0.5f});
}

}  // namespace
