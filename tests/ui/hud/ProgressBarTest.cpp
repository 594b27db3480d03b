// The progress bar reads and writes its slider, found below it when not authored; without
// a slider it says how to fix the template and reads 0.
#include <gtest/gtest.h>

#include "HudKit.h"
#include "support/EngineFixture.h"

namespace hudtest {
namespace {

class ProgressBarTest : public testing_support::EngineTest {
 protected:
  HudKit hud;
};

TEST_F(ProgressBarTest, ValueGoesThroughTheSliderBelowIt) {
  ProgressBar& bar = *engine::Instantiate(*hud.barTemplate).GetComponent<ProgressBar>();
  ASSERT_TRUE(IsNotNull(bar._slider));
  bar.SetValue(0.375f);
  EXPECT_FLOAT_EQ(bar._slider->Value(), 0.375f);
  EXPECT_FLOAT_EQ(bar.Value(), 0.375f);
  bar.SetValue(1.5f);
  EXPECT_FLOAT_EQ(bar.Value(), 1.0f) << "the slider keeps its range";
}

TEST_F(ProgressBarTest, ABarWithoutASliderIsLoggedAndReadsZero) {
  engine::GameObject& go = engine::GameObject::Create("Bare");
  go.SetActive(false);
  ProgressBar& bar = go.AddComponent<ProgressBar>();
  go.SetActive(true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Slider"));
  bar.SetValue(0.5f);
  EXPECT_FLOAT_EQ(bar.Value(), 0.0f);
}

}  // namespace
}  // namespace hudtest
