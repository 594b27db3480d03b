/*
 * Lays out rectangles from anchors, pivot, size and anchored position, then checks where their
 * corners fall on the screen and that the layout values read back unchanged. Expected corners are
 * in screen pixels while layouts are in canvas units, so most figures are halved on the default
 * 540 × 960 screen. The later tests change something after the first layout, such as the screen
 * size, the transform or the offsets, and check that both views still agree.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::ui::RectTransform;
using ui_test::Layout;

// The label tells which corner or property was off, since a failure is reported at the lines in
// this helper and not at the call.
void ExpectNear(const glm::vec2& actual, const glm::vec2& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

struct LayoutCase {
  const char* name;
  // Filled by position in the cases: anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition.
  Layout layout;
  glm::vec2 bottomLeft;  // screen px on a 540 × 960 screen (0.5 px per canvas unit)
  glm::vec2 topRight;
};

class RectLayoutTest : public ui_test::UiTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, PlacesTheRectangleOnTheScaledScreen) {
  const LayoutCase& c = GetParam();
  RectTransform& rt = Element("E", c.layout);
  const auto corners = rt.GetWorldCorners();
  ExpectNear(corners[0], c.bottomLeft, "bottom-left");
  ExpectNear(corners[1], {c.bottomLeft.x, c.topRight.y}, "top-left");
  ExpectNear(corners[2], c.topRight, "top-right");
  ExpectNear(corners[3], {c.topRight.x, c.bottomLeft.y}, "bottom-right");
  // The rectangle is in canvas units, twice the pixels; the anchored position reads back.
  ExpectNear(rt.Rect().Size(), (c.topRight - c.bottomLeft) * 2.0f, "size in canvas units");
  // The local origin sits at the pivot, so a 200 × 400 rectangle with pivot (0.25, 0.75) has its
  // minimum at (-50, -300).
  ExpectNear(rt.Rect().Min(), -c.layout.pivot * rt.Rect().Size(), "pivot at the local origin");
  ExpectNear(rt.AnchoredPosition(), c.layout.anchoredPosition, "anchored position");
}

// PivotOffCentre, traced: the pivot lies 100 units = 50 px right of the centre, at (320, 480). The
// size is 100 × 200 px, of which a quarter lies left of the pivot and three quarters below it,
// giving (295, 330) to (395, 530). With stretched anchors sizeDelta is added to the parent's size:
// 1080 - 100 = 980 units, or 490 px, wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    testing::Values(
        LayoutCase{"CentredOnTheScreen", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}},
                   {245, 455}, {295, 505}},
        LayoutCase{"BottomLeftCorner", {{0, 0}, {0, 0}, {0, 0}, {200, 100}, {10, 20}}, {5, 10}, {105, 60}},
        LayoutCase{"TopRightCorner", {{1, 1}, {1, 1}, {1, 1}, {300, 150}, {-20, -40}}, {380, 865}, {530, 940}},
        LayoutCase{"StretchedWithMargins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}}, {25, 50},
                   {515, 910}},
        LayoutCase{"BottomBar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {0, 50}}, {0, 25}, {540, 125}},
        LayoutCase{"PivotOffCentre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {200, 400}, {100, 0}},
                   {295, 330}, {395, 530}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

using RectTransformTest = ui_test::UiTest;

TEST_F(RectTransformTest, ChildrenLayOutInTheirParentsRectangle) {
  // A 400 × 200 panel at the screen's centre; a 40 × 40 badge in its top-right corner.
  RectTransform& panel = Element("Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}});
  // Anchor and pivot are both the top-right corner, so with no offset the badge's corner coincides
  // with the panel's.
  RectTransform& badge =
      Element("Badge", {{1, 1}, {1, 1}, {1, 1}, {40, 40}, {0, 0}}, &panel.GetGameObject());
  ExpectNear(badge.ParentRect().Size(), {400, 200}, "parent rectangle");
  const auto corners = badge.GetWorldCorners();
  ExpectNear(corners[2], {270 + 100, 480 + 50}, "top-right of the panel");
  ExpectNear(corners[0], {270 + 80, 480 + 30}, "40 units = 20 px in");
}

// Covers a fixed corner, a stretched bar and a child of the bar, because a new size must reach
// nested elements as well as those directly on the canvas.
TEST_F(RectTransformTest, AResizedScreenKeepsElementsOnTheirAnchors) {
  RectTransform& corner = Element("TopRight", {{1, 1}, {1, 1}, {1, 1}, {300, 150}, {-20, -40}});
  RectTransform& bar = Element("Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {0, 50}});
  RectTransform& inBar = Element("InBar", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {5, 5}}, &bar.GetGameObject());

  // Landscape 1920 × 1080 halfway between matching width and height: scale 1.
  engine::Screen::SetSizeForPlatform({1920, 1080});
  // Against the 1080 × 1920 canvas the width ratio is 1.78 and the height ratio 0.5625. Their
  // geometric mean is exactly 1, where a plain average would give 1.17. From here on one unit is
  // one pixel.
  engine::ui::Canvas::FitAllToScreen();
  ExpectNear(corner.GetWorldCorners()[2], {1900, 1040}, "still 20, 40 px from the top-right");
  ExpectNear(corner.AnchoredPosition(), {-20, -40}, "anchored position kept");
  ExpectNear(bar.GetWorldCorners()[0], {0, 50}, "bar spans the new width");
  ExpectNear(bar.GetWorldCorners()[2], {1920, 250}, "bar spans the new width");
  ExpectNear(inBar.GetWorldCorners()[0], {5, 55}, "grandchildren follow");
}

// The element starts at pixel (5, 10). Its anchors are at the screen's bottom-left corner, so its
// new pixel position (105, 210) divided by 0.5 is the anchored position.
TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform& rt = Element("E", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {10, 20}});
  // Tweens and helpers move the Transform; the layout reads that back.
  rt.GetTransform().SetPosition({105, 210, 0});  // px: 100 and 200 px further = 200, 400 units
  ExpectNear(rt.AnchoredPosition(), {210, 420}, "moved anchored position");
}

// Each setter must leave the opposite edge where it was. The size delta is max - min = (-30 - 10,
// -40 - 20), and the anchored position is the point between the offsets at the pivot, here their
// midpoint: ((10 - 30) / 2, (20 - 40) / 2).
TEST_F(RectTransformTest, OffsetsMoveTheEdgesOnly) {
  RectTransform& rt = Element("E", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  rt.SetOffsetMin({10, 20});
  rt.SetOffsetMax({-30, -40});
  ExpectNear(rt.OffsetMin(), {10, 20}, "offset min");
  ExpectNear(rt.OffsetMax(), {-30, -40}, "offset max");
  ExpectNear(rt.SizeDelta(), {-40, -60}, "size delta");
  ExpectNear(rt.AnchoredPosition(), {-10, -10}, "anchored position");
  const auto corners = rt.GetWorldCorners();
  ExpectNear(corners[0], {5, 10}, "edges 10, 20 units in");
  ExpectNear(corners[2], {540 - 15, 960 - 20}, "edges 30, 40 units in");
}

// The element is 200 × 20 px, so a point 90 px to the right is inside by 10 px. After the quarter
// turn it reaches only 10 px sideways but 100 px up.
TEST_F(RectTransformTest, ScreenPointsAreTestedInTheRotatedRectangle) {
  RectTransform& rt = Element("E", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 40}, {0, 0}});
  EXPECT_TRUE(rt.ContainsScreenPoint({270 + 90, 480}));
  rt.GetTransform().SetLocalEulerAngles({0, 0, 90});  // now tall and thin
  EXPECT_FALSE(rt.ContainsScreenPoint({270 + 90, 480}));
  EXPECT_TRUE(rt.ContainsScreenPoint({270, 480 + 90}));
}

// The window is inactive in the scene, so its position has to follow from the authored fields
// without the object ever being switched on.
TEST_F(RectTransformTest, AuthoredAnchoredPositionsHoldForObjectsThatHaveNotWoken) {
  Write("scenes/Ui.scene.json", R"({"objects": [
    {"id": "canvas", "components": [{"type": "engine::ui::CanvasScaler"}, {"type": "engine::ui::Canvas"}],
     "children": [
       {"id": "window", "active": false, "components": [{"type": "engine::ui::RectTransform", "fields": {
          "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [200, 100],
          "anchoredPosition": [10, 20]}}]}]}
  ]})");
  ASSERT_TRUE(Engine().Service<engine::SceneManager>().LoadScene("scenes/Ui.scene.json"));
  Step();
  const RectTransform* window = nullptr;
  // Passing true includes inactive objects, without which the window would not be found. It is
  // then recognised by being switched off itself.
  for (RectTransform* rt : engine::FindObjectsByType<RectTransform>(true))
    if (rt->GetGameObject().Name() != "Canvas" && !rt->GetGameObject().ActiveSelf()) window = rt;
  ASSERT_NE(window, nullptr);
  ExpectNear(window->AnchoredPosition(), {10, 20}, "anchored position");
  ExpectNear(window->GetWorldCorners()[0], {5, 10}, "placed while still hidden");
}

}  // namespace
