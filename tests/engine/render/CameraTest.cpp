/*
 * Pins down how a camera maps world points to screen pixels and back, and which camera counts as
 * the main one. The fixture sets a screen of 540 by 960 and builds cameras from a position and
 * Euler angles, and the tests compare projected points with values worked out by hand. The screen
 * size is static state that outlives a single test, so the fixture's destructor puts the default
 * size back.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/platform/Screen.h"
#include "support/EngineFixture.h"

namespace {

class CameraTest : public testing_support::EngineTest {
 protected:
  // The expected pixels in the tests rest on this size: the middle of the view is (270, 480) and
  // the top edge is y = 960.
  CameraTest() { engine::Screen::SetSizeForPlatform({540, 960}); }
  ~CameraTest() override {
    engine::Screen::SetSizeForPlatform({engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight});
  }

  engine::Camera& MakeCamera(const glm::vec3& position, const glm::vec3& euler, const std::string& tag = "Untagged") {
    engine::GameObject& go = engine::GameObject::Create("Camera");
    go.SetTag(tag);
    go.GetTransform().SetPosition(position);
    go.GetTransform().SetEulerAngles(euler);
    return go.AddComponent<engine::Camera>();
  }
};

TEST_F(CameraTest, APointStraightAheadLandsInTheMiddleAtItsDistance) {
  const engine::Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  const glm::vec3 p = cam.WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(p.x, 270.0f, 1e-3f);
  EXPECT_NEAR(p.y, 480.0f, 1e-3f);
  EXPECT_NEAR(p.z, 10.0f, 1e-4f);
}

// Screen y grows upwards, so (0, 0) is the lower left corner, not the upper left one.
TEST_F(CameraTest, RightIsRightAndUpIsUpOnTheScreen) {
  const engine::Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  const glm::vec3 right = cam.WorldToScreenPoint({1, 0, 10});
  const glm::vec3 up = cam.WorldToScreenPoint({0, 1, 10});
  EXPECT_GT(right.x, 270.0f);
  EXPECT_NEAR(right.y, 480.0f, 1e-3f);
  EXPECT_GT(up.y, 480.0f);
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
  const engine::Camera& cam = MakeCamera({0, 0, 0}, {0, 90, 0});  // looking along +x
  EXPECT_NEAR(cam.WorldToScreenPoint({5, 0, 0}).z, 5.0f, 1e-4f);
  EXPECT_LT(cam.WorldToScreenPoint({-5, 0, 0}).z, 0.0f);
}

TEST_F(CameraTest, TheTopEdgeOfTheViewIsHalfTheFieldOfViewUp) {
  engine::Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam.fieldOfView = 60.0f;
  // The field of view is the full vertical angle, so the top edge lies 30 degrees above the axis.
  // At depth 10 that is about 5.77 units up, which must land on y = 960.
  const float up = std::tan(glm::radians(30.0f)) * 10.0f;
  EXPECT_NEAR(cam.WorldToScreenPoint({0, up, 10}).y, 960.0f, 1e-2f);
}

struct ScreenCase {
  glm::vec2 screen;
  float depth;
};

class CameraRoundTrip : public CameraTest, public testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraRoundTrip, ScreenRaysPassThroughTheWorldPointsThatProjectThere) {
  // The camera is both moved and turned, so an error in undoing its position or rotation shows up
  // here, where a camera at the origin would hide it.
  engine::Camera& cam = MakeCamera({3, 20, -15}, {50, 20, 0});
  cam.fieldOfView = 45.0f;
  const ScreenCase c = GetParam();
  const engine::Ray ray = cam.ScreenPointToRay(c.screen);
  EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  // The ray starts on the near plane.
  EXPECT_NEAR(cam.WorldToScreenPoint(ray.origin).z, cam.nearClipPlane, 1e-3f);
  // The third component is the depth along the view, the same measure that WorldToScreenPoint
  // returns in z, so the two calls should undo each other.
  const glm::vec3 world = cam.ScreenToWorldPoint({c.screen, c.depth});
  const glm::vec3 back = cam.WorldToScreenPoint(world);
  EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
  EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
  EXPECT_NEAR(back.z, c.depth, 1e-3f);
  // And the world point lies on the ray.
  const glm::vec3 toPoint = world - ray.origin;
  // The direction has unit length, so the length of this cross product is the distance from the
  // point to the ray's line. It is zero behind the origin as well, which is why the dot product
  // below must be positive.
  EXPECT_NEAR(glm::length(glm::cross(toPoint, ray.direction)), 0.0f, 1e-3f);
  EXPECT_GT(glm::dot(toPoint, ray.direction), 0.0f);
}
INSTANTIATE_TEST_SUITE_P(Camera, CameraRoundTrip,
                         testing::Values(ScreenCase{{270, 480}, 10}, ScreenCase{{0, 0}, 5}, ScreenCase{{540, 960}, 80},
                                         ScreenCase{{100, 900}, 33}, ScreenCase{{512, 17}, 1}));

TEST_F(CameraTest, TheScreenSizeSetsTheAspect) {
  const engine::Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(cam.PixelSize(), glm::ivec2(540, 960));
  // The size changes after the camera was made, so the camera must not hold on to the old one: the
  // middle moves from x = 270 to 1920 / 2 = 960.
  engine::Screen::SetSizeForPlatform({1920, 1080});
  EXPECT_NEAR(cam.Aspect(), 1920.0f / 1080.0f, 1e-6f);
  EXPECT_NEAR(cam.WorldToScreenPoint({0, 0, 10}).x, 960.0f, 1e-3f);
}

// Each step takes away the current answer: disabling the tagged camera falls back to the first,
// and an inactive object takes its camera out too, which leaves null.
TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstEnabledOne) {
  EXPECT_EQ(engine::Camera::Main(), nullptr);
  engine::Camera& first = MakeCamera({0, 0, 0}, {0, 0, 0});
  engine::Camera& tagged = MakeCamera({0, 0, 0}, {0, 0, 0}, engine::Camera::kMainCameraTag);
  EXPECT_EQ(engine::Camera::Main(), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(engine::Camera::Main(), &first);
  first.GetGameObject().SetActive(false);
  EXPECT_EQ(engine::Camera::Main(), nullptr);
}

}  // namespace
