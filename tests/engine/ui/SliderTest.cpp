/*
 * Drives a slider through its setters and through pointer events, then checks the value, the
 * change notifications and the anchors of the fill and handle. The fixture wires the slider to
 * both rectangles and records each notified value in order, so silent changes can be told from
 * announced ones.
 */
#include "engine/ui/Slider.h"

#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using engine::ui::RectTransform;
using engine::ui::Slider;
using engine::ui::SliderDirection;

// A 200 × 40 px track at the screen's centre (x 170..370, y 460..500) with a fill and a handle.
class SliderTest : public ui_test::UiTest {
 protected:
  SliderTest() {
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    slider.onValueChanged.Subscribe([this](float v) { heard.push_back(v); });
  }
  // The order of these members matters: they are initialised from top to bottom, and the fill, the
  // handle and the slider are all attached to the track's object.
  engine::ui::Image& track = ImageElement("Track", {.sizeDelta = {400, 80}});
  RectTransform& fill = Element("Fill", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, &Go(track));
  RectTransform& handle = Element("Handle", {.sizeDelta = {20, 80}}, &Go(track));
  Slider& slider = Go(track).AddComponent<Slider>();
  std::vector<float> heard;
};

// Traced: 4 is heard, the repeated 4 is not, 25 is clamped to 10 and -3 to 0, and 7.5 is set
// silently.
TEST_F(SliderTest, ValuesAreClampedAndEachChangeIsHeardOnce) {
  slider.SetMaxValue(10.0f);
  slider.SetValue(4.0f);
  slider.SetValue(4.0f);
  slider.SetValue(25.0f);
  slider.SetValue(-3.0f);
  slider.SetValueWithoutNotify(7.5f);
  EXPECT_EQ(slider.Value(), 7.5f);
  EXPECT_EQ(slider.NormalizedValue(), 0.75f);
  // Switching to whole numbers rounds the current 7.5 to 8 at once, and that counts as a change
  // listeners hear.
  slider.SetWholeNumbers(true);
  EXPECT_EQ(heard, (std::vector<float>{4.0f, 10.0f, 0.0f, 8.0f}));
  // 0.33 of the range 0..10 is 3.3, which rounds to 3.
  slider.SetNormalizedValue(0.33f);
  EXPECT_EQ(slider.Value(), 3.0f);
}

struct DirectionCase {
  const char* name;
  SliderDirection direction;
  // The fill grows from the end where the value is lowest, so the reversed directions start at 1 -
  // 0.25 = 0.75. Quarters are exact in binary, which lets the test compare with EXPECT_EQ.
  glm::vec2 fillMin, fillMax;  // fill anchors at a value of 0.25
  glm::vec2 handleMin;
};

class SliderDirectionTest : public SliderTest, public testing::WithParamInterface<DirectionCase> {};

TEST_P(SliderDirectionTest, FillAndHandleFollowTheValue) {
  const DirectionCase& c = GetParam();
  slider.direction = c.direction;
  slider.SetValue(0.25f);
  EXPECT_EQ(fill.AnchorMin(), c.fillMin);
  EXPECT_EQ(fill.AnchorMax(), c.fillMax);
  EXPECT_EQ(handle.AnchorMin(), c.handleMin);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SliderDirectionTest,
    testing::Values(DirectionCase{"LeftToRight", SliderDirection::LeftToRight, {0, 0}, {0.25f, 1}, {0.25f, 0}},
                    DirectionCase{"RightToLeft", SliderDirection::RightToLeft, {0.75f, 0}, {1, 1}, {0.75f, 0}},
                    DirectionCase{"BottomToTop", SliderDirection::BottomToTop, {0, 0}, {1, 0.25f}, {0, 0.25f}},
                    DirectionCase{"TopToBottom", SliderDirection::TopToBottom, {0, 0.75f}, {1, 1}, {0, 0.75f}}),
    [](const testing::TestParamInfo<DirectionCase>& info) { return std::string(info.param.name); });

TEST_F(SliderTest, ThePointerSetsTheValueAlongTheTrack) {
  slider.SetMinValue(0.0f);
  slider.SetMaxValue(100.0f);
  Events().PointerDown(1, {220, 480});  // a quarter along
  EXPECT_NEAR(slider.Value(), 25.0f, 1e-3f);
  Events().PointerMove(1, {320, 480});
  EXPECT_NEAR(slider.Value(), 75.0f, 1e-3f);
  Events().PointerMove(1, {500, 480});  // past the end, still dragging
  EXPECT_EQ(slider.Value(), 100.0f);
  Events().PointerUp(1, {500, 480});

  // The same press set 25 earlier, so a value still at 100 shows that it was ignored.
  slider.interactable = false;
  Events().PointerDown(1, {220, 480});
  Events().PointerUp(1, {220, 480});
  EXPECT_EQ(slider.Value(), 100.0f);
}

}  // namespace
