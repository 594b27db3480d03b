/*
 * Builds images of known size, has them write their mesh, and compares the geometry with figures
 * worked out by hand. Measure reduces a mesh to its total triangle area and its bounding box,
 * which together pin down the filled part without fixing how it is cut into triangles. The
 * parameterised test runs the fill methods through it, and the plain tests cover unfilled images
 * and the limits of the fill amount.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using engine::ui::FillMethod;
using engine::ui::Image;
using engine::ui::ImageType;
using engine::ui::UiMesh;

struct Extent {
  float area = 0.0f;
  glm::vec2 min{0.0f}, max{0.0f};
};

// Sums the triangles' areas and takes the box around all vertices. Overlapping triangles would
// count twice, so a mesh that covers a region twice shows up as too much area. An empty mesh gives
// all zeros.
Extent Measure(const UiMesh& mesh) {
  Extent e;
  if (mesh.vertices.empty()) return e;
  // Starting from a real vertex keeps the origin out of the box; a fill lying wholly to the right
  // of it would otherwise report a minimum of 0.
  e.min = e.max = mesh.vertices.front().position;
  for (const auto& v : mesh.vertices) {
    e.min = glm::min(e.min, v.position);
    e.max = glm::max(e.max, v.position);
  }
  // Written as i + 2 < size because size - 2 would wrap round to a huge unsigned number for an
  // empty index list.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const glm::vec2 a = mesh.vertices[mesh.indices[i]].position;
    const glm::vec2 b = mesh.vertices[mesh.indices[i + 1]].position;
    const glm::vec2 c = mesh.vertices[mesh.indices[i + 2]].position;
    // Twice the signed area: positive for counter-clockwise corners. The small negative allowance
    // lets slivers with almost no area pass despite rounding.
    const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_GE(cross, -1e-3f) << "triangles wind counter-clockwise";
    e.area += std::abs(cross) * 0.5f;
  }
  return e;
}

struct FillCase {
  const char* name;
  glm::vec2 size;  // rectangle centred on the pivot
  FillMethod method;
  // Its meaning depends on the method: 0 is left and 1 right for Horizontal, 0 bottom and 1 top
  // for Vertical, and for Radial360 0 starts at the bottom and 2 at the top.
  int origin;
  bool clockwise;
  float amount;
  float area;
  glm::vec2 min, max;  // extent of the filled part
};

class ImageFillTest : public ui_test::UiTest, public testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, FillsThePartOfTheRectangleTheAmountSays) {
  const FillCase& c = GetParam();
  Image& image = ImageElement("Fill", {.sizeDelta = c.size});
  image.type = ImageType::Filled;
  image.fillMethod = c.method;
  image.fillOrigin = c.origin;
  image.fillClockwise = c.clockwise;
  image.SetFillAmount(c.amount);
  UiMesh mesh;
  image.PopulateMesh(mesh);
  const Extent e = Measure(mesh);
  EXPECT_NEAR(e.area, c.area, 0.05f);
  // A zero fill has to leave the mesh without content, not with flat triangles. The cases give no
  // extent for it, so the test ends here.
  if (c.area == 0.0f) {
    EXPECT_TRUE(mesh.Empty());
    return;
  }
  EXPECT_NEAR(e.min.x, c.min.x, 1e-3f);
  EXPECT_NEAR(e.min.y, c.min.y, 1e-3f);
  EXPECT_NEAR(e.max.x, c.max.x, 1e-3f);
  EXPECT_NEAR(e.max.y, c.max.y, 1e-3f);
  // Texture coordinates follow the positions, so the sprite is cut, not squeezed.
  for (const auto& v : mesh.vertices) {
    // With a width of 100, a fill cut at x = -20 must have u = (-20 + 50) / 100 = 0.3 there; a
    // squeezed sprite would show 1 at that edge.
    EXPECT_NEAR(v.uv.x, (v.position.x + c.size.x / 2) / c.size.x, 1e-4f);
    EXPECT_NEAR(v.uv.y, (v.position.y + c.size.y / 2) / c.size.y, 1e-4f);
  }
}

// Height at which a ray 22.5° above the bottom edge, starting in the bottom-left corner, meets the
// right edge of a 100-wide square: about 41.4, so the triangle's area is about 2071.
const float kTan22 = 100.0f * std::tan(3.14159265f / 8.0f);

// Areas are the amount times the rectangle's: 0.3 of 100 × 100 is 3000. Radial fills keep to that
// only at symmetric angles, which is why the 22.5° case needs its own triangle.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFillTest,
    testing::Values(
        FillCase{"HorizontalFromLeft", {100, 100}, FillMethod::Horizontal, 0, true, 0.3f, 3000, {-50, -50}, {-20, 50}},
        FillCase{"HorizontalFromRight", {100, 100}, FillMethod::Horizontal, 1, true, 0.3f, 3000, {20, -50}, {50, 50}},
        FillCase{"VerticalFromBottom", {100, 100}, FillMethod::Vertical, 0, true, 0.25f, 2500, {-50, -50}, {50, -25}},
        FillCase{"VerticalFromTop", {100, 100}, FillMethod::Vertical, 1, true, 0.25f, 2500, {-50, 25}, {50, 50}},
        FillCase{"EmptyBar", {100, 100}, FillMethod::Horizontal, 0, true, 0.0f, 0, {}, {}},
        // A quarter turn clockwise from the bottom covers the bottom-left quarter.
        FillCase{"RadialQuarterClockwise", {100, 100}, FillMethod::Radial360, 0, true, 0.25f, 2500, {-50, -50}, {0, 0}},
        FillCase{"RadialQuarterCounterClockwise", {100, 100}, FillMethod::Radial360, 0, false, 0.25f, 2500,
                 {0, -50}, {50, 0}},
        FillCase{"RadialHalfFromTop", {100, 100}, FillMethod::Radial360, 2, true, 0.5f, 5000, {0, -50}, {50, 50}},
        FillCase{"RadialQuarterOfAWideRect", {200, 100}, FillMethod::Radial360, 0, true, 0.25f, 5000, {-100, -50},
                 {0, 0}},
        FillCase{"RadialFull", {100, 100}, FillMethod::Radial360, 1, true, 1.0f, 10000, {-50, -50}, {50, 50}},
        FillCase{"RadialNothing", {100, 100}, FillMethod::Radial360, 0, true, 0.0f, 0, {}, {}},
        FillCase{"HalfTurnAboutTheBottomEdge", {100, 100}, FillMethod::Radial180, 0, true, 0.5f, 5000, {-50, -50},
                 {0, 50}},
        FillCase{"QuarterTurnAboutACornerHalfway", {100, 100}, FillMethod::Radial90, 0, true, 0.5f, 5000,
                 {-50, -50}, {50, 50}},
        // 22.5° counter-clockwise from the bottom edge: a right triangle along it.
        FillCase{"QuarterTurnAboutACornerAQuarter", {100, 100}, FillMethod::Radial90, 0, false, 0.25f,
                 0.5f * 100 * kTan22, {-50, -50}, {50, -50 + kTan22}}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

using ImageTest = ui_test::UiTest;

// The tint multiplies the colour channel by channel, alpha included: (1, 0.5, 0, 1) × 0.5 = (0.5,
// 0.25, 0, 0.5). These values are exact in binary, so they can be compared without a tolerance.
// The pivot at the corner puts the rectangle at 0..80 by 0..40.
TEST_F(ImageTest, SimpleImagesDrawTheWholeRectangleInTheirTintedColour) {
  Image& image = ImageElement("Plain", {.pivot = {0, 0}, .sizeDelta = {80, 40}});
  image.color = {1.0f, 0.5f, 0.0f, 1.0f};
  image.fillAmount = 0.1f;  // ignored unless filled
  image.SetTint({0.5f, 0.5f, 0.5f, 0.5f});
  UiMesh mesh;
  image.PopulateMesh(mesh);
  const Extent e = Measure(mesh);
  EXPECT_NEAR(e.area, 3200.0f, 1e-3f);
  EXPECT_EQ(e.min, glm::vec2(0, 0));
  EXPECT_EQ(e.max, glm::vec2(80, 40));
  EXPECT_EQ(mesh.vertices.front().color, glm::vec4(0.5f, 0.25f, 0.0f, 0.5f));
}

TEST_F(ImageTest, FillAmountIsKeptBetweenZeroAndOne) {
  Image& image = ImageElement("Fill", {});
  image.SetFillAmount(1.5f);
  EXPECT_EQ(image.FillAmount(), 1.0f);
  image.SetFillAmount(-0.5f);
  EXPECT_EQ(image.FillAmount(), 0.0f);
}

}  // namespace
