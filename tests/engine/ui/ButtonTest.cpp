/*
 * Checks when a button clicks, how it tints its graphic and how clicks written in a scene file
 * reach a component. Pointer input goes through the event system, by raw down, move and up calls
 * or by its Click helper, and the fixture counts clicks with a runtime subscription. The last test
 * uses a second button from a loaded scene, whose click calls a registered method by name.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"

namespace buttontest {

// Stands in for game code that a scene's button calls. Describe publishes Add under the text
// "Add", which the scene's "method" entry must match.
class Counter : public engine::Component {
 public:
  int count = 0;
  void Add() { ++count; }
  static void Describe(engine::TypeInfo<Counter>& t) {
    t.Base<engine::Component>();
    t.Method<&Counter::Add>("Add");
  }
};

}  // namespace buttontest

// The scene JSON below names the component by this same qualified type name.
GALE_REGISTER_TYPE(buttontest::Counter);

namespace {

using engine::ui::Button;
using engine::ui::CanvasGroup;
using engine::ui::Image;

// A 200 × 100 px button at the screen's centre: x 170..370, y 430..530.
class ButtonTest : public ui_test::UiTest {
 protected:
  ButtonTest() {
    button.onClick.runtime.Subscribe([this] { ++clicks; });
  }
  // 400 × 200 canvas units at the fixture's scale of 0.5 give the 200 × 100 px above. It must be
  // declared before `button`, whose initializer adds the component to this image's object.
  Image& image = ImageElement("Button", {.sizeDelta = {400, 200}});
  Button& button = Go(image).AddComponent<Button>();
  int clicks = 0;

  void Tap(glm::vec2 down, glm::vec2 up) {
    Events().PointerDown(1, down);
    Events().PointerMove(1, up);
    Events().PointerUp(1, up);
  }
};

TEST_F(ButtonTest, APressAndReleaseOverItClicks) {
  Tap({270, 480}, {275, 485});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NoClickWhenReleasedOutsideOrPressedOutside) {
  // The first tap leaves the button before release, the second starts outside it. A click needs
  // both ends over the button.
  Tap({270, 480}, {100, 480});
  Tap({100, 480}, {270, 480});
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, NoClickWhileNotInteractable) {
  button.SetInteractable(false);
  Tap({270, 480}, {270, 480});
  EXPECT_EQ(clicks, 0);

  // The button's own switch is on again, so the group is now the only thing that locks it.
  button.SetInteractable(true);
  auto& group = canvas->GetGameObject().AddComponent<CanvasGroup>();
  group.interactable = false;
  Tap({270, 480}, {270, 480});
  EXPECT_EQ(clicks, 0) << "a CanvasGroup above locks it too";
  EXPECT_FALSE(button.IsInteractable());

  group.interactable = true;
  Tap({270, 480}, {270, 480});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TintsItsGraphicForEachState) {
  EXPECT_EQ(image.Tint(), button.normalColor);
  Events().PointerDown(1, {270, 480});
  EXPECT_TRUE(button.IsPressed());
  EXPECT_EQ(image.Tint(), button.pressedColor);
  // Releasing outside ends the press too, or the button would stay in its pressed colour.
  Events().PointerUp(1, {100, 480});
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(image.Tint(), button.normalColor);

  button.SetInteractable(false);
  EXPECT_EQ(image.Tint(), button.disabledColor);
  Events().PointerDown(1, {270, 480});
  EXPECT_FALSE(button.IsPressed());
  // The refused press still has a pointer down, so it is released before the next part.
  Events().PointerUp(1, {270, 480});

  button.SetInteractable(true);
  canvas->GetGameObject().AddComponent<CanvasGroup>().interactable = false;
  // The group's flag is a plain field and tells nobody of the change; the tint catches up when the
  // frame runs. SetInteractable above retints at once.
  Step();
  EXPECT_EQ(image.Tint(), button.disabledColor) << "follows the group in the frame";
}

TEST_F(ButtonTest, ClickHelperPressesTheCentreThroughTheEventSystem) {
  EXPECT_TRUE(Events().Click(Go(image)));
  EXPECT_EQ(clicks, 1);

  // Something drawn over it takes the press: the helper says so and nothing is clicked.
  Image& cover = ImageElement("Cover", {.sizeDelta = {50, 50}});
  // The cover is made later, so it is drawn on top, and it sits on the centre point that Click
  // presses.
  EXPECT_FALSE(Events().Click(Go(image)));
  EXPECT_EQ(clicks, 1);
  cover.raycastTarget = false;
  EXPECT_TRUE(Events().Click(Go(image)));
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, AuthoredClicksCallMethodsByName) {
  // The canvas has sorting order 1 to lie above the fixture's, and the call's target refers to the
  // component by object id and type.
  Write("scenes/Hud.scene.json", R"({"objects": [
    {"id": "counter", "components": [{"type": "buttontest::Counter"}]},
    {"id": "canvas", "components": [{"type": "engine::ui::CanvasScaler"}, {"type": "engine::ui::Canvas",
       "fields": {"sortingOrder": 1}}],
     "children": [
       {"id": "play", "components": [
         {"type": "engine::ui::RectTransform", "fields": {"sizeDelta": [300, 120]}},
         {"type": "engine::ui::Image", "fields": {"color": [0.2, 0.6, 1.0, 1.0]}},
         {"type": "engine::ui::Button", "fields": {"onClick": {"calls": [
           {"target": {"ref": "counter/Counter"}, "method": "Add"}]}}}]}]}
  ]})");
  ASSERT_TRUE(Engine().Service<engine::SceneManager>().LoadScene("scenes/Hud.scene.json"));
  Step();
  auto* counter = engine::FindFirstObjectByType<buttontest::Counter>();
  ASSERT_NE(counter, nullptr);
  Button* play = nullptr;
  // The fixture's own button is found as well, so it has to be skipped.
  for (Button* b : engine::FindObjectsByType<Button>())
    if (b != &button) play = b;
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(Events().Click(play->GetGameObject()));
  EXPECT_EQ(counter->count, 1);
  EXPECT_EQ(clicks, 0) << "the authored canvas is drawn over the fixture's";
}

}  // namespace
