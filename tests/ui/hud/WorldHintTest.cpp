// World hints: the label sits at its place's screen projection, hides while the place is
// switched off or behind the camera, and a gold pile's hint shows only while coins wait.
#include "ui/hud/WorldHint.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/villagers/BeachFixture.h"

namespace {

using ToolsAndMechanics::UI::WorldHint;

// Builds a camera, a place and a hint whose label is a child object, so the label can be off while
// the object holding the hint stays on.
class WorldHintTest : public beachtest::BeachTest {
 protected:
  WorldHintTest() {
    auto& cam = engine::GameObject::Create("Main Camera");
    cam.SetTag(engine::Camera::kMainCameraTag);
    // Looking from (0, 20, -20) to the origin gives a forward direction of (0, -1, 1) before
    // normalising. A place at (0, 0, -60) lies (0, -20, -40) from the camera; the dot product is
    // 20 - 40 = -20, so it is behind.
    cam.GetTransform().SetPosition({0, 20, -20});
    cam.GetTransform().LookAt({0, 0, 0});
    camera = &cam.AddComponent<engine::Camera>();
    place = &engine::GameObject::Create("Place");
    auto& go = engine::GameObject::Create("Hint");
    visual = &engine::GameObject::Create("Label");
    visual->GetTransform().SetParent(&go.GetTransform(), false);
    hint = &go.AddComponent<WorldHint>();
    hint->_target = &place->GetTransform();
    hint->_visual = visual;
  }
  engine::Camera* camera = nullptr;
  engine::GameObject* place = nullptr;
  engine::GameObject* visual = nullptr;
  WorldHint* hint = nullptr;
};

TEST_F(WorldHintTest, FollowsItsPlaceAndHidesWhenThePlaceCannotBeSeen) {
  Step();
  ASSERT_TRUE(hint->IsShown());
  // The place stands at the origin and no offset is set here, so the three units of height are the
  // hint's own default.
  const glm::vec3 expected = camera->WorldToScreenPoint(glm::vec3(0, 3, 0));
  EXPECT_NEAR(visual->GetTransform().Position().x, expected.x, 1e-3f);
  EXPECT_NEAR(visual->GetTransform().Position().y, expected.y, 1e-3f);
  place->SetActive(false);
  Step();
  EXPECT_FALSE(hint->IsShown());
  // Switched on again before the move, so that the camera is the one remaining reason to hide.
  place->SetActive(true);
  place->GetTransform().SetPosition({0, 0, -60});
  Step();
  EXPECT_FALSE(hint->IsShown()) << "behind the camera";
}

TEST_F(WorldHintTest, AGoldPilesHintWaitsForCoins) {
  // The place is active and in view, as in the test above, so the empty pile alone keeps the label
  // hidden.
  hint->_goldPile = pile;
  Step();
  EXPECT_EQ(pile->TotalGold(), 0);
  EXPECT_FALSE(hint->IsShown());
}

}  // namespace
