/*
 * Checks the scale a CanvasScaler computes from a screen size: a table of cases for scaling with
 * the screen, then the constant mode, which takes a fixed factor. ScaleFactor is called directly
 * with made-up sizes, so no screen has to be resized.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using engine::ui::CanvasScaler;
using engine::ui::ScaleMode;

// `match` weighs the two ratios to the 1080 × 1920 reference: 0 takes the width's, 1 the height's.
struct ScaleCase {
  const char* name;
  glm::vec2 screen;
  float match;
  float expected;
};

class CanvasScalerTest : public testing_support::EngineTest, public testing::WithParamInterface<ScaleCase> {
 protected:
  CanvasScaler& scaler = engine::GameObject::Create("Canvas").AddComponent<CanvasScaler>();
};

TEST_P(CanvasScalerTest, ScalesFromThePortraitReference) {
  const ScaleCase& c = GetParam();
  scaler.matchWidthOrHeight = c.match;
  EXPECT_NEAR(scaler.ScaleFactor(c.screen), c.expected, 1e-5f);
}

// For 1080 × 960 the ratios are 1 and 0.5. Landscape 1920 × 1080 gives 1.778 and 0.5625, whose
// product is 1, so halfway is 1. A match of 3 counts as 1; unclamped it would give 0.5³ = 0.125.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScalerTest,
    testing::Values(ScaleCase{"Reference", {1080, 1920}, 0.5f, 1.0f},
                    ScaleCase{"HalfSizePhone", {540, 960}, 0.3f, 0.5f},
                    ScaleCase{"WideMatchWidth", {1080, 960}, 0.0f, 1.0f},
                    ScaleCase{"WideMatchHeight", {1080, 960}, 1.0f, 0.5f},
                    // Blended in log space: the geometric mean of 1 and 0.5.
                    ScaleCase{"WideHalfway", {1080, 960}, 0.5f, std::sqrt(0.5f)},
                    ScaleCase{"LandscapeDesktopHalfway", {1920, 1080}, 0.5f, 1.0f},
                    ScaleCase{"MatchOutOfRangeIsClamped", {1080, 960}, 3.0f, 0.5f}),
    [](const testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

using CanvasScalerModeTest = testing_support::EngineTest;

TEST_F(CanvasScalerModeTest, ConstantPixelSizeIgnoresTheScreenAndBadValuesWarnOnce) {
  auto& scaler = engine::GameObject::Create("Canvas").AddComponent<CanvasScaler>();
  scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 2.0f;
  EXPECT_EQ(scaler.ScaleFactor({300, 300}), 2.0f);
  scaler.scaleFactor = 0.0f;
  // A factor of 0 falls back to 1. It is asked for twice to show that the warning is logged only
  // once.
  EXPECT_EQ(scaler.ScaleFactor({300, 300}), 1.0f);
  EXPECT_EQ(scaler.ScaleFactor({300, 300}), 1.0f);
  EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "scaleFactor above 0"));
}

}  // namespace
