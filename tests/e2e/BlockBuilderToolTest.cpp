// The block builder tool scene run headless with scripted clicks and keys through the real
// gale executable, on a copy of the assets: two blocks placed one in front of the other,
// the second of the next template, S writes the building prefab, and a scene placing that
// prefab has a building site of two blocks.
#include <filesystem>
#include <string>

#include "E2eSupport.h"

namespace {

namespace fs = std::filesystem;

class BlockBuilderToolTest : public e2e::ScratchTest {
 protected:
  BlockBuilderToolTest() : ScratchTest("gale-e2e-builder-") {
    fs::copy(fs::path(GALE_SOURCE_DIR) / "assets", Assets(), fs::copy_options::recursive);
    fs::remove(Assets() / "prefabs/buildings/Shed.prefab.json");
  }
  fs::path Assets() const { return dir_ / "assets"; }
};

TEST_F(BlockBuilderToolTest, ClicksAndKeysBuildAndSWritesABuildingALevelCanPlace) {
  // The camera looks at the middle of cell (0, 0, 0) through the middle of the screen: the
  // first click lands on the ground there, the second on the front of that block.
  const nlohmann::json r = Sim("--assets " + Assets().string() + " --scene " +
                               (Assets() / "scenes/tools/BlockBuilder.scene.json").string() +
                               " --frames 12 --action click:270,480@2 --action key:Q@4 --action click:270,480@6"
                               " --action key:S@8");
  EXPECT_EQ(r["log"]["error"], 0) << r["errors"].dump();
  for (const auto& action : r["actions"]) EXPECT_TRUE(action["done"].get<bool>()) << action.dump();
  const fs::path written = Assets() / "prefabs/buildings/Shed.prefab.json";
  ASSERT_TRUE(fs::exists(written));
  const nlohmann::json prefab = nlohmann::json::parse(e2e::ReadAll(written));
  ASSERT_EQ(prefab["children"].size(), 2u) << prefab.dump(1);
  EXPECT_EQ(prefab["children"][0]["prefab"], "prefabs/sites/Brick.prefab.json") << "the front block, chosen with Q";
  EXPECT_EQ(prefab["children"][1]["prefab"], "prefabs/sites/Plank.prefab.json");

  const fs::path scene = Assets() / "scenes/Shed.scene.json";
  std::ofstream(scene) << R"({"objects": [
    {"id": "services", "components": [{"type": "BatchInstaller", "fields": {"toBeInstalled": [
      {"ref": "level/level"}, {"ref": "blocks/config"}, {"asset": "config/TechnicalConfig.asset.json"}]}}]},
    {"id": "level", "components": [{"type": "Level", "id": "level/level"}]},
    {"id": "blocks", "components": [{"type": "BlockConfiguration", "id": "blocks/config",
      "fields": {"_blocksConfig": {"asset": "config/sites/Blocks.asset.json"}}}]},
    {"prefab": "prefabs/buildings/Shed.prefab.json", "id": "shed"}]})";
  const nlohmann::json placed = Sim("--assets " + Assets().string() + " --scene " + scene.string() + " --frames 3");
  EXPECT_EQ(placed["log"]["error"], 0) << placed["errors"].dump();
  ASSERT_EQ(placed["objectives"].size(), 1u) << placed.dump(1);
  EXPECT_EQ(placed["objectives"][0]["name"], "Shed");
  EXPECT_EQ(placed["objectives"][0]["blocks"], (nlohmann::json{{"needed", 2}, {"placed", 0}}));
}

}  // namespace
