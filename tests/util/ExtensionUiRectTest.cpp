/*
 * Checks the ExtensionUiRect helpers that find a rectangle's world centre and re-anchor an element
 * without moving it. The anchor tests record the world corners, convert the anchors, and compare
 * the corners again. They then resize the panel, because the two conversions look alike until the
 * parent changes: corner anchors stretch with it, pivot anchors keep a fixed size.
 */
#include "util/ExtensionUiRect.h"

#include <gtest/gtest.h>

#include "../engine/ui/UiFixture.h"

namespace {

using engine::ui::RectTransform;
using ui_test::Layout;

// The extra text tells which quantity failed, since one test calls this several times.
void ExpectVec(const glm::vec2& actual, const glm::vec2& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

void ExpectSameCorners(const std::array<glm::vec3, 4>& actual, const std::array<glm::vec3, 4>& expected) {
  // Compares x and y alone; the depth of the corners is dropped in the conversion to two
  // dimensions.
  for (int i = 0; i < 4; ++i) ExpectVec(actual[i], expected[i], "corner");
}

// A 400 × 200 unit panel (200 × 100 px) at the screen's centre, its pivot at the centre.
class ExtensionUiRectTest : public ui_test::UiTest {
 protected:
  RectTransform& panel = Element("Panel", {.sizeDelta = {400, 200}});
};

TEST_F(ExtensionUiRectTest, GetCenterIsTheWorldCentreOfTheRectangle) {
  RectTransform& badge = Element("Badge", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0},
                                           .sizeDelta = {40, 20}, .anchoredPosition = {10, 10}},
                                 &panel.GetGameObject());
  // Panel bottom-left (170, 430) px; the badge starts 5 px in and is 20 × 10 px.
  const glm::vec3 centre = ExtensionUiRect::GetCenter(badge);
  EXPECT_NEAR(centre.x, 170 + 5 + 10, 1e-3f);
  EXPECT_NEAR(centre.y, 430 + 5 + 5, 1e-3f);
  EXPECT_NEAR(centre.z, 0.0f, 1e-6f);
}

TEST_F(ExtensionUiRectTest, AChildFillingTheLeftHalfGetsHalfStretchAnchors) {
  // Centred 100 units left of the panel's middle and 200 wide, it covers the panel's x range from
  // -200 to 0, the fractions 0 to 0.5, and its full height.
  RectTransform& left = Element("Left", {.sizeDelta = {200, 200}, .anchoredPosition = {-100, 0}}, &panel.GetGameObject());
  const auto before = left.GetWorldCorners();
  ExtensionUiRect::SetAnchorsToCorners(left);
  ExpectVec(left.AnchorMin(), {0, 0}, "anchor min");
  ExpectVec(left.AnchorMax(), {0.5f, 1}, "anchor max");
  // Zero offsets mean that the anchors alone now describe the rectangle.
  ExpectVec(left.OffsetMin(), {0, 0}, "offset min");
  ExpectVec(left.OffsetMax(), {0, 0}, "offset max");
  ExpectSameCorners(left.GetWorldCorners(), before);

  // From now on it stretches with the panel.
  panel.SetSizeDelta({800, 200});
  // Anchors 0 to 0.5 of a panel 800 wide give 400; the height stays at 200.
  ExpectVec(left.Rect().Size(), {400, 200}, "half the new width");
}

TEST_F(ExtensionUiRectTest, CornerAnchorsAreRoundedToFourDecimals) {
  // A third of the panel's width has no exact decimal fraction, which makes the rounding visible.
  RectTransform& third = Element("Third", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0},
                                           .sizeDelta = {400.0f / 3.0f, 100}, .anchoredPosition = {400.0f / 3.0f, 50}},
                                 &panel.GetGameObject());
  ExtensionUiRect::SetAnchorsToCorners(third);
  EXPECT_FLOAT_EQ(third.AnchorMin().x, 0.3333f);
  EXPECT_FLOAT_EQ(third.AnchorMin().y, 0.25f);
  // The rounded width is added to the rounded minimum, giving 0.6666. Rounding the right edge by
  // itself would give 0.6667.
  EXPECT_FLOAT_EQ(third.AnchorMax().x, 0.3333f + 0.3333f);
  EXPECT_FLOAT_EQ(third.AnchorMax().y, 0.75f);
}

TEST_F(ExtensionUiRectTest, PivotAnchorsPinAFixedSizeElementWhereItStands) {
  // Starts out stretched: the size is the panel's 400 × 200 plus the negative delta, which makes
  // 100 × 100.
  RectTransform& icon = Element("Icon", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0.5f, 0.5f},
                                         .sizeDelta = {-300, -100}, .anchoredPosition = {50, 25}},
                                &panel.GetGameObject());
  // A depth other than zero shows whether the conversion keeps z.
  icon.GetTransform().SetLocalPosition({50, 25, 7});
  const auto before = icon.GetWorldCorners();
  ExtensionUiRect::SetAnchorsToPivot(icon);
  // Local position (50, 25) in a 400 × 200 parent whose pivot is its centre.
  ExpectVec(icon.AnchorMin(), {0.625f, 0.625f}, "anchor min");
  ExpectVec(icon.AnchorMax(), {0.625f, 0.625f}, "anchor max");
  // With both anchors on one point the size delta is the whole size, so it has to change from
  // (-300, -100) to (100, 100).
  ExpectVec(icon.SizeDelta(), {100, 100}, "its size");
  ExpectVec(icon.AnchoredPosition(), {0, 0}, "anchored position");
  EXPECT_EQ(icon.GetTransform().LocalPosition().z, 7.0f);
  ExpectSameCorners(icon.GetWorldCorners(), before);

  panel.SetSizeDelta({800, 400});
  ExpectVec(icon.Rect().Size(), {100, 100}, "no longer stretches");
}

TEST_F(ExtensionUiRectTest, WithoutAParentRectangleNothingChanges) {
  engine::GameObject& loose = engine::GameObject::Create("Loose");
  RectTransform& rt = RectTransform::Ensure(loose);
  ExtensionUiRect::SetAnchorsToCorners(rt);
  ExtensionUiRect::SetAnchorsToPivot(rt);
  ExpectVec(rt.AnchorMin(), {0.5f, 0.5f}, "unchanged");
  // One warning from each of the two calls; neither throws.
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "needs a parent with a RectTransform"));
}

}  // namespace
