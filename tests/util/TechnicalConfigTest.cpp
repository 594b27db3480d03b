/*
 * Pins the config's default layer values and checks that a JSON asset loaded through the asset
 * database replaces them.
 */
#include "util/TechnicalConfig.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

class TechnicalConfigTest : public testing_support::EngineTest {};

TEST_F(TechnicalConfigTest, DefaultsBlockFishOnLayerNineAndCatchOnLayerTen) {
  const TechnicalConfig config;
  EXPECT_EQ(config.fishBlockingLayers.value, 512u);
  EXPECT_EQ(config.caughtItemsLayer, 10);
}

TEST_F(TechnicalConfigTest, LoadsAsAConfigurationAsset) {
  // 1536 is 512 + 1024, so bits 9 and 10 are set; both fields differ from their defaults, so a
  // load that ignored the JSON would fail.
  Write("config/Tech.asset.json",
        R"({"type": "TechnicalConfig", "fields": {"fishBlockingLayers": 1536, "caughtItemsLayer": 12}})");
  auto& config = Engine().Service<engine::AssetDatabase>().Load<TechnicalConfig>("config/Tech.asset.json");
  EXPECT_TRUE(config.fishBlockingLayers.Contains(9));
  EXPECT_TRUE(config.fishBlockingLayers.Contains(10));
  EXPECT_FALSE(config.fishBlockingLayers.Contains(8));
  EXPECT_EQ(config.caughtItemsLayer, 12);
}

}  // namespace
