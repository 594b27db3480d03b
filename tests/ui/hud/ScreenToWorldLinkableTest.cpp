// Linking an indicator: placed at once at the target's projection plus the offset, gone
// when linked to nothing, unmoved without a camera, and re-finding the main camera when
// the cached one is destroyed.
#include <gtest/gtest.h>

#include "HudKit.h"
#include "support/EngineFixture.h"

namespace hudtest {
namespace {

// The indicators hang below the HUD's controller, inside its screen-space canvas, so their
// positions can be compared directly with the camera's screen pixels. Link() is expected to place
// or remove the indicator by itself; UpdatePosition() is called by hand only to look for a new
// camera.
class ScreenToWorldLinkableTest : public testing_support::EngineTest {
 protected:
  ScreenToWorldLinkable& Indicator() {
    engine::GameObject& go = engine::GameObject::Create("Indicator");
    go.GetTransform().SetParent(&hud.controller->GetTransform(), false);
    return go.AddComponent<ScreenToWorldLinkable>();
  }

  HudKit hud;
};

TEST_F(ScreenToWorldLinkableTest, LinkingPlacesItAtOnceAtTheProjectionWithItsDepth) {
  engine::GameObject& zone = engine::GameObject::Create("Zone");
  zone.GetTransform().SetPosition({2, 0, 3});
  ScreenToWorldLinkable& indicator = Indicator();
  indicator.Link(&zone, {0, 1.5f, 0});
  // The target at (2, 0, 3) plus the offset (0, 1.5, 0) gives the projected point (2, 1.5, 3).
  const glm::vec3 expected = hud.ScreenOf({2, 1.5f, 3});
  const glm::vec3 p = indicator.GetTransform().Position();
  EXPECT_NEAR(p.x, expected.x, 0.01f);
  EXPECT_NEAR(p.y, expected.y, 0.01f);
  EXPECT_NEAR(p.z, expected.z, 0.01f);
  EXPECT_GT(p.z, 0.0f);
}

TEST_F(ScreenToWorldLinkableTest, LinkingToNothingRemovesTheIndicator) {
  ScreenToWorldLinkable& indicator = Indicator();
  // Link() takes a GameObject or a Transform, so a bare nullptr would be ambiguous without the
  // cast.
  indicator.Link(static_cast<engine::Transform*>(nullptr), {});
  EXPECT_TRUE(indicator.GetGameObject().IsDestroyScheduled());
}

TEST_F(ScreenToWorldLinkableTest, WithoutACameraItStaysAndFindsTheNextMainCamera) {
  engine::GameObject& zone = engine::GameObject::Create("Zone");
  ScreenToWorldLinkable& indicator = Indicator();
  // A position no projection set, so any move made without a camera would show.
  indicator.GetTransform().SetPosition({7, 7, 0});
  // Destroyed immediately, so the camera is gone before Link() looks for it; hud.camera must not
  // be used after this.
  engine::DestroyImmediate(hud.camera->GetGameObject());
  indicator.Link(&zone, {});
  EXPECT_EQ(indicator.GetTransform().Position(), glm::vec3(7, 7, 0));

  engine::GameObject& next = engine::GameObject::Create("Next Camera");
  next.GetTransform().SetPosition({0, 10, -10});
  next.GetTransform().LookAt({0, 0, 0});
  const engine::Camera& cam = next.AddComponent<engine::Camera>();
  indicator.UpdatePosition();
  EXPECT_EQ(indicator.Cam(), &cam);
  EXPECT_NEAR(indicator.GetTransform().Position().x, cam.WorldToScreenPoint({0, 0, 0}).x, 0.01f);
}

}  // namespace
}  // namespace hudtest
