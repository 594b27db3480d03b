/*
 * Checks that a joystick keeps its input within the unit disc and that lifting the finger resets
 * it before listeners hear of it. Inputs are set directly on a component of a bare game object,
 * with no canvas or pointer events involved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/ui/Joystick.h"
#include "support/EngineFixture.h"

namespace {

class JoystickTest : public testing_support::EngineTest {
 protected:
  engine::Joystick& joystick = engine::GameObject::Create("Joystick").AddComponent<engine::Joystick>();
};

struct InputCase {
  const char* name;
  glm::vec2 set;
  glm::vec2 expected;
};

class JoystickInputTest : public JoystickTest, public testing::WithParamInterface<InputCase> {};

TEST_P(JoystickInputTest, KeepsTheInputInsideTheUnitDisc) {
  const InputCase& c = GetParam();
  joystick.SetInput(c.set);
  EXPECT_NEAR(joystick.Horizontal(), c.expected.x, 1e-6f);
  EXPECT_NEAR(joystick.Vertical(), c.expected.y, 1e-6f);
  EXPECT_EQ(joystick.Direction(), glm::vec2(joystick.Horizontal(), joystick.Vertical()));
  // No tolerance here, unlike the components above: callers may rely on the length being at most
  // 1.
  EXPECT_LE(glm::length(joystick.Direction()), 1.0f);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// (3, 4) has length 5 and becomes (0.6, 0.8). NaN fails every comparison and infinity divided by
// infinity is NaN, so scaling alone could not handle the last two cases.
INSTANTIATE_TEST_SUITE_P(Cases, JoystickInputTest,
                         testing::Values(InputCase{"Rest", {0, 0}, {0, 0}},
                                         InputCase{"Partial", {0.3f, -0.4f}, {0.3f, -0.4f}},
                                         InputCase{"FullRight", {1, 0}, {1, 0}},
                                         InputCase{"TooLongIsScaledBack", {3, 4}, {0.6f, 0.8f}},
                                         InputCase{"DiagonalOfTheSquare", {1, 1}, {0.70710678f, 0.70710678f}},
                                         InputCase{"NotANumberIsRest", {kNaN, 0.5f}, {0, 0}},
                                         InputCase{"InfiniteIsRest", {kInf, 0}, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Dividing by a rounded length can land just above 1, so about 630 directions round the full
// circle are tried.
TEST_F(JoystickTest, LongInputsNeverExceedUnitLength) {
  for (float angle = 0.0f; angle < 6.3f; angle += 0.01f) {
    joystick.SetInput(glm::vec2(std::cos(angle), std::sin(angle)) * 7.3f);
    ASSERT_LE(glm::length(joystick.Direction()), 1.0f) << angle;
  }
}

TEST_F(JoystickTest, LiftingTheFingerReturnsToRestAndAnnouncesIt) {
  // Starts at a value that is not rest, so a listener that never ran cannot pass for one that saw
  // zero.
  glm::vec2 seenInListener(-1.0f);
  int raised = 0;
  joystick.pointerUp.Subscribe([&] {
    ++raised;
    seenInListener = joystick.Direction();
  });
  joystick.SetInput({0.5f, 0.5f});
  joystick.OnPointerUp();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(seenInListener, glm::vec2(0.0f)) << "listeners see the input at rest";
  EXPECT_EQ(joystick.Direction(), glm::vec2(0.0f));
  joystick.OnPointerUp();
  EXPECT_EQ(raised, 2) << "every lift is announced, also at rest";
}

}  // namespace
