// The hand pointer: mirrored near the right and bottom edges so it stays on the screen,
// centred on a UI element, placed at a world point's projection, swiping linearly, and
// a pose loop that runs on unscaled time, is replaced whole by the next one and dies with
// the pointer's disabling.
#include "ui/tutorial/HandPointer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiFixture.h"

namespace {

using ToolsAndMechanics::Tutorial::HandPointer;
using State = HandPointer::State;

// The hand is 200 canvas units square: 100 px on the 540 × 960 screen.
class HandPointerTest : public ui_test::UiTest {
 protected:
  // The image, the three sprites and the press effect are assigned before Init(), so Init() runs
  // on a fully wired hand. The effect starts switched off, which means the first Pressing pose has
  // to turn it on.
  HandPointerTest() {
    image = &ImageElement("Hand", {.sizeDelta = {200, 200}});
    hand = &Go(*image).AddComponent<HandPointer>();
    hand->_image = image;
    hand->spritePointing = "hand/point.png";
    hand->spritePressing = "hand/press.png";
    hand->spriteUp = "hand/up.png";
    particles = &engine::GameObject::Create("Press");
    particles->SetActive(false);
    hand->particlesPressGO = particles;
    hand->Init();
  }
  glm::vec3 Scale() const { return hand->GetTransform().LocalScale(); }
  glm::vec3 At() const { return hand->GetTransform().Position(); }

  engine::ui::Image* image = nullptr;
  HandPointer* hand = nullptr;
  engine::GameObject* particles = nullptr;
};

// The hand reaches 100 px right of and below its point. At x = 430 it ends at 530 and fits in 540,
// while at 530 it would end at 630 and is flipped. At y = 110 it ends at 10 and fits, while at 10
// it would end at -90 and is flipped. One pointer runs through the whole list, so an unflipped
// case after a flipped one also proves that the scale is reset.
TEST_F(HandPointerTest, ItIsMirroredNearTheRightAndBottomEdgesOnly) {
  const struct {
    glm::vec3 at;
    glm::vec3 scale;
  } cases[] = {
      {{270, 480, 0}, {1, 1, 1}},  {{530, 480, 0}, {-1, 1, 1}}, {{430, 480, 0}, {1, 1, 1}},
      {{270, 10, 0}, {1, -1, 1}},  {{530, 10, 0}, {-1, -1, 1}}, {{270, 110, 0}, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    hand->PointOnScreen(c.at);
    EXPECT_EQ(At(), c.at);
    EXPECT_EQ(Scale(), c.scale) << c.at.x << "," << c.at.y;
  }
}

TEST_F(HandPointerTest, PointsAtTheCentreOfAUiElementAndAtTheProjectionOfAWorldObject) {
  auto& button = Element("Button", {.pivot = {0, 0}, .sizeDelta = {100, 60}, .anchoredPosition = {40, 20}});
  // Leaves the hand mirrored on both axes first, so the scale check below can tell "kept" from
  // "reset to one".
  hand->PointOnScreen({530, 10, 0});
  hand->PointOnCenter(button);
  // One canvas unit is half a pixel here. The button's pivot is its lower left corner, so its
  // position is (270 + 20, 480 + 10), and half its size adds (25, 15), giving (315, 505).
  EXPECT_EQ(At(), glm::vec3(270 + 20 + 25, 480 + 10 + 15, 0));
  EXPECT_EQ(Scale(), glm::vec3(-1, -1, 1)) << "centring keeps the scale";
  hand->PointOn(&button.GetGameObject());
  // The transform's position is the pivot at (290, 490), not the centre that PointOnCenter chose.
  EXPECT_EQ(At(), button.GetTransform().Position()) << "a UI element's position is a screen point";

  auto& cam = engine::GameObject::Create("Main Camera");
  cam.SetTag(engine::Camera::kMainCameraTag);
  cam.GetTransform().SetPosition({0, 10, -10});
  cam.GetTransform().LookAt({0, 0, 0});
  const engine::Camera& camera = cam.AddComponent<engine::Camera>();
  auto& thing = engine::GameObject::Create("Thing");
  thing.GetTransform().SetPosition({2, 0, 1});
  // The offset is added in world space before projecting: (2, 0, 1) + (0, 1, 0) = (2, 1, 1).
  hand->PointOn(&thing, {0, 1, 0});
  const glm::vec3 expected = camera.WorldToScreenPoint({2, 1, 1});
  EXPECT_NEAR(At().x, expected.x, 1e-3f);
  EXPECT_NEAR(At().y, expected.y, 1e-3f);
}

TEST_F(HandPointerTest, ASwipeMovesLinearlyToTheTarget) {
  hand->PointOnScreen({100, 100, 0});
  hand->SwipeToScreenPos({300, 500, 0}, 1.0f);
  Step(30);
  // Thirty steps are half of the one-second swipe: 100 + 200 / 2 = 200 and 100 + 400 / 2 = 300.
  // The tolerances are 2% of the distance on each axis.
  EXPECT_NEAR(At().x, 200.0f, 4.0f);
  EXPECT_NEAR(At().y, 300.0f, 8.0f);
  // Seventy steps in total run past the end, so the exact comparison shows that the hand stops on
  // the target without overshooting.
  Step(40);
  EXPECT_EQ(At(), glm::vec3(300, 500, 0));
}

TEST_F(HandPointerTest, PosesShowTheirSpriteAndThePressEffectOnlyWhilePressing) {
  const struct {
    State state;
    const char* sprite;
    bool effect;
  } cases[] = {{State::Pressing, "hand/press.png", true}, {State::Up, "hand/up.png", false},
               {State::Pressing, "hand/press.png", true}, {State::Pointing, "hand/point.png", false}};
  for (const auto& c : cases) {
    hand->SetState(c.state);
    EXPECT_EQ(hand->CurrentState(), c.state);
    EXPECT_EQ(image->sprite, c.sprite);
    EXPECT_EQ(particles->ActiveSelf(), c.effect);
  }
}

TEST_F(HandPointerTest, APoseLoopRunsOnUnscaledTimeAndANewOneReplacesItWhole) {
  engine::Time::SetTimeScale(0.0f);
  hand->StateSwitchSequence({{State::Pressing, 0.5f}, {State::Up, 0.5f}});
  Step();
  EXPECT_EQ(hand->CurrentState(), State::Pressing);
  // At about 60 steps a second, 34 steps make 0.57 s, inside the Up half. Thirty more make 1.07 s,
  // which is Pressing in the second round.
  Step(33);
  EXPECT_EQ(hand->CurrentState(), State::Up) << "the game's pause does not hold the hand";
  Step(30);
  EXPECT_EQ(hand->CurrentState(), State::Pressing) << "it loops";
  hand->StateSwitchSequence({{State::Pointing, 10.0f}});
  // By now 154 steps have passed since the first loop began, about 2.57 s, so a surviving old loop
  // would be showing Up.
  Step(90);
  EXPECT_EQ(hand->CurrentState(), State::Pointing) << "nothing of the old loop runs";
  // The time scale is global to the engine, so it is put back here. The checks above are EXPECTs,
  // so a failing one does not skip this line.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(HandPointerTest, DisablingThePointerEndsItsPoseLoop) {
  hand->StateSwitchSequence({{State::Pressing, 0.2f}, {State::Up, 0.2f}});
  Step();
  hand->GetGameObject().SetActive(false);
  // Set while the object is off. A loop that survived the disabling would overwrite this pose
  // during the 60 steps below, which span more than two of its 0.4 s rounds.
  hand->SetState(State::Pointing);
  hand->GetGameObject().SetActive(true);
  Step(60);
  EXPECT_EQ(hand->CurrentState(), State::Pointing);
}

}  // namespace
