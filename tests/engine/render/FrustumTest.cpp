/*
 * Checks which boxes a view frustum, built from a projection matrix, keeps or rejects. A box is
 * kept when part of it may show, even if its centre lies outside.
 */
#include "engine/render/Frustum.h"

#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {

// GoogleTest appends the name to the test's own name, so it must be unique and hold only letters,
// digits and underscores.
struct Case {
  std::string name;
  glm::vec3 centre;
  glm::vec3 size;
  bool kept;
};

class FrustumTest : public testing::TestWithParam<Case> {};

// A camera at the origin looking down -z, 90° wide and high, seeing from 1 m to 100 m: at
// depth d the view spans -d..d on x and y.
TEST_P(FrustumTest, KeepsWhatMayShowAndLeavesWhatLiesWhollyOutside) {
  const glm::mat4 viewProj = glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
  const engine::Frustum frustum(viewProj);
  const Case& c = GetParam();
  EXPECT_EQ(frustum.MayContain(engine::Bounds(c.centre, c.size)), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FrustumTest,
    testing::Values(Case{"InTheMiddle", {0, 0, -10}, {1, 1, 1}, true},
                    Case{"BehindTheCamera", {0, 0, 10}, {1, 1, 1}, false},
                    Case{"CloserThanTheNearPlane", {0, 0, -0.2f}, {0.2f, 0.2f, 0.2f}, false},
                    Case{"BeyondTheFarPlane", {0, 0, -150}, {1, 1, 1}, false},
                    Case{"LeftOfTheView", {-20, 0, -10}, {1, 1, 1}, false},
                    Case{"RightOfTheView", {20, 0, -10}, {1, 1, 1}, false},
                    Case{"AboveTheView", {0, 20, -10}, {1, 1, 1}, false},
                    Case{"BelowTheView", {0, -20, -10}, {1, 1, 1}, false},
                    Case{"AcrossTheLeftEdge", {-10.4f, 0, -10}, {1, 1, 1}, true},
                    Case{"AcrossTheNearPlane", {0, 0, -1}, {0.5f, 0.5f, 0.5f}, true},
                    Case{"AroundTheWholeView", {0, 0, -50}, {400, 400, 400}, true},
                    Case{"FlatJustInsideTheFarPlane", {0, 0, -99.5f}, {10, 10, 0}, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
