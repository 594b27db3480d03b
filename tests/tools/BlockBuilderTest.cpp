// The block builder: a cell takes one block, blocks placed before start can be removed,
// the template choice wraps both ways, Tab cycles the modes, and the construction is
// written as a building prefab that loads as a building site with one slot per block.
#include <fstream>
#include <regex>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/objectives/BuildingSite.h"
#include "game/pickables/Block.h"
#include "game/pickables/Pickable.h"
#include "save/GameSaver.h"
#include "support/EngineFixture.h"
#include "tools/blockbuilder/BlockBuilder.h"
#include "tools/blockbuilder/EditorInput.h"

namespace {

// Each test gets three inactive templates whose block types match their list indices, and a data
// directory under the test root. Blocks that should count as placed before start go in through
// HandPlaced first, because MakeBuilder activates the builder and steps a frame.
class BlockBuilderTest : public testing_support::EngineTest {
 protected:
  BlockBuilderTest() {
    // The override comes first, so the building files written by the tests land under Root() and
    // can be read back or checked for absence there.
    engine::DataDirectory::SetOverride(Root() / "data");
    GameSaver::Unload();
    auto& templates = engine::GameObject::Create("Templates");
    // The parent is inactive, so the templates under it are inactive in the hierarchy as well.
    templates.SetActive(false);
    for (const char* name : {"Plank", "Brick", "Tile"}) {
      auto& t = engine::GameObject::Create(name);
      t.GetTransform().SetParent(&templates.GetTransform(), false);
      t.AddComponent<Pickable>().PickableType = ::PickableType::Block;
      // The list size is read before the template is appended, so Plank gets type 0, Brick 1 and
      // Tile 2. The tests use one number as both template index and block type.
      t.AddComponent<Block>().SetBlockType(static_cast<int>(templateList.size()));
      templateList.emplace_back(&t);
    }
  }
  // The data directory override and the saver state are static and outlive the fixture, so both
  // are reset before the next test.
  ~BlockBuilderTest() override {
    GameSaver::Unload();
    engine::DataDirectory::SetOverride({});
  }
  // Builds the component on an inactive object so that its templates, label and offset are set
  // before it wakes. The closing Step gives it a first frame, after which the label text and the
  // blocks found at start can be checked.
  BlockBuilder& MakeBuilder() {
    auto& go = engine::GameObject::Create("Builder");
    go.SetActive(false);
    label = &go.AddComponent<engine::ui::Text>();
    builder = &go.AddComponent<BlockBuilder>();
    builder->_templates = templateList;
    builder->_templateLabel = label;
    // Half a unit on each axis puts a block in the middle of its unit cell: cell (2, 0, 0)
    // corresponds to position (2.5, 0.5, 0.5).
    builder->SetOffset({0.5f, 0.5f, 0.5f});
    builder->_buildingName = "Shed";
    // Indexed by block type. There are two entries for three templates, so type 2 (Tile) has no
    // prefab, which the last test depends on.
    builder->_blockPrefabs = {"prefabs/P.prefab.json", "prefabs/B.prefab.json"};
    go.SetActive(true);
    Step();
    return *builder;
  }
  // Makes a block without going through the builder. Call it before MakeBuilder, or the block is
  // not there when the builder starts.
  Block& HandPlaced(const glm::vec3& at, int type = 0) {
    auto& go = engine::GameObject::Create("Placed");
    go.GetTransform().SetPosition(at);
    go.AddComponent<Pickable>().PickableType = ::PickableType::Block;
    Block& b = go.AddComponent<Block>();
    b.SetBlockType(type);
    return b;
  }
  // Queues the press and the release for the same frame, so one call is one key stroke and no key
  // stays held for the next call.
  void Press(engine::Key key) {
    auto& input = Engine().Service<engine::Input>();
    input.QueueKey(key, true);
    input.QueueKey(key, false);
    Step();
  }

  std::vector<engine::Ref<engine::GameObject>> templateList;
  engine::ui::Text* label = nullptr;
  BlockBuilder* builder = nullptr;
};

TEST_F(BlockBuilderTest, ACellTakesOneBlockAndRemovingFreesIt) {
  BlockBuilder& b = MakeBuilder();
  EXPECT_TRUE(b.IsFree({0, 0, 0}));
  EXPECT_TRUE(b.TryBuild({0, 0, 0}));
  // The refused build must leave the count at 1, not add a second block to the same cell.
  EXPECT_FALSE(b.TryBuild({0, 0, 0}));
  EXPECT_EQ(b.BlockCount(), 1u);
  EXPECT_FALSE(b.IsFree({0, 0, 0}));
  b.TryRemove({0, 0, 0});
  // The repeated call checks that removing from an empty cell does nothing.
  b.TryRemove({0, 0, 0});
  EXPECT_TRUE(b.IsFree({0, 0, 0}));
  // A frame passes before the scan, so a removal that is only finished during the frame is counted
  // as done.
  Step();
  int standing = 0;
  for (const Block* block : engine::FindObjectsByType<Block>())
    if (block->GetTransform().Position() == glm::vec3(0.5f)) ++standing;
  EXPECT_EQ(standing, 0);
}

TEST_F(BlockBuilderTest, BlocksPlacedBeforeStartAreKnownButOnlyWholeCellsCanBeHit) {
  HandPlaced({2.5f, 0.5f, 0.5f});
  // With the offset taken off, x is 0.8, which is not a whole cell. The block counts towards
  // BlockCount, yet cell (1, 0, 0) reads as free.
  HandPlaced({1.3f, 0.5f, 0.5f});
  BlockBuilder& b = MakeBuilder();
  EXPECT_EQ(b.BlockCount(), 2u);
  EXPECT_FALSE(b.IsFree({2, 0, 0}));
  b.TryRemove({2, 0, 0});
  EXPECT_TRUE(b.IsFree({2, 0, 0}));
  EXPECT_TRUE(b.IsFree({1, 0, 0})) << "1.3 is no cell position";
  // The count falls from 2 to 1, and what remains is the block that is off the grid.
  EXPECT_EQ(b.BlockCount(), 1u);
}

TEST_F(BlockBuilderTest, TheTemplateChoiceWrapsBothWaysAndShowsTheTemplate) {
  BlockBuilder& b = MakeBuilder();
  EXPECT_EQ(label->text, "Block: Plank");
  struct Case {
    engine::Key key;
    int index;
  };
  // E steps down and Q steps up through three templates. From 0 the keys give 2, 0, 1, 0, so both
  // ends are crossed once.
  for (const Case c : {Case{engine::Key::E, 2}, Case{engine::Key::Q, 0}, Case{engine::Key::Q, 1}, Case{engine::Key::E, 0}}) {
    Press(c.key);
    EXPECT_EQ(b.TemplateIndex(), c.index);
  }
  // An index past the end goes to the first template and is not reduced modulo the count, which
  // would give 1 for 7. An index below zero goes to the last one.
  b.SetTemplateIndex(7);
  EXPECT_EQ(b.TemplateIndex(), 0);
  b.SetTemplateIndex(-4);
  EXPECT_EQ(b.TemplateIndex(), 2);
  EXPECT_EQ(label->text, "Block: Tile");
}

TEST_F(BlockBuilderTest, TabCyclesDrawingRemovingNoneAndBackToDrawing) {
  MakeBuilder();
  auto& go = engine::GameObject::Create("Input");
  auto& modeLabel = go.AddComponent<engine::ui::Text>();
  auto& input = go.AddComponent<EditorInput>();
  // The label is assigned before the first Step, so the starting mode can be written to it in that
  // frame.
  input._modeLabel = &modeLabel;
  Step();
  EXPECT_EQ(modeLabel.text, "Mode: Drawing");
  for (const char* expected : {"Mode: Removing", "Mode: None", "Mode: Drawing"}) {
    Press(engine::Key::Tab);
    EXPECT_EQ(modeLabel.text, expected);
  }
  EXPECT_EQ(input.Mode(), EditorInput::EditorState::Drawing);
}

TEST_F(BlockBuilderTest, TheWrittenBuildingLoadsAsASiteWithASlotPerBlockFilledFromTheGround) {
  // Two piece prefabs with block types 0 and 1, in files named like the entries of _blockPrefabs,
  // so the finished building can be loaded for real.
  for (const char* name : {"P", "B"})
    Write(std::string("prefabs/") + name + ".prefab.json",
          R"({"name": "Piece", "components": [{"type": "Pickable", "fields": {"PickableType": 1}},
              {"type": "Block", "fields": {"BlockType": )" + std::string(name[0] == 'P' ? "0" : "1") + "}}]}");
  BlockBuilder& b = MakeBuilder();
  EXPECT_FALSE(b.WriteBuilding()) << "nothing placed";
  // The upper block is placed first on purpose. The file must still list the ground layer first,
  // so its order cannot come from the order of placing.
  b.TryBuild({1, 1, 0});
  b.SetTemplateIndex(1);
  b.TryBuild({0, 0, 0});
  b.TryBuild({2, 0, 0});
  ASSERT_TRUE(b.WriteBuilding());
  std::ifstream in(Root() / "prefabs/buildings/Shed.prefab.json");
  const nlohmann::json prefab = nlohmann::json::parse(in);
  const auto& children = prefab["children"];
  ASSERT_EQ(children.size(), 3u);
  // Centred on the footprint, the lowest layer's middle half a cell above the ground.
  EXPECT_EQ(children[0]["prefab"], "prefabs/B.prefab.json");
  // The footprint covers x cells 0 to 2 with its centre at cell 1. Cells are written 0.5 wide and
  // 0.3 high, so cell (0, 0, 0) lands at x = (0 - 1) * 0.5 = -0.5 and y = 0.15, and the plank one
  // layer up at y = 0.45.
  EXPECT_EQ(children[0]["position"], nlohmann::json::parse("[-0.5, 0.15, 0.0]"));
  EXPECT_EQ(children[2]["prefab"], "prefabs/P.prefab.json");
  EXPECT_EQ(children[2]["position"], nlohmann::json::parse("[0.0, 0.45, 0.0]"));
  // The pattern is that of a random (version 4) UUID: the third group starts with 4 and the fourth
  // with 8, 9, a or b. The index 2 ties the test to the order in which the components are written.
  const std::string id = prefab["components"][2]["fields"]["_id"];
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"))) << id;

  Write("scenes/S.scene.json", R"({"objects": [{"prefab": "prefabs/buildings/Shed.prefab.json", "id": "shed"}]})");
  ASSERT_TRUE(Engine().Service<engine::SceneManager>().LoadScene("scenes/S.scene.json"));
  Step();
  BuildingSite* site = nullptr;
  for (BuildingSite* s : engine::FindObjectsByType<BuildingSite>()) site = s;
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->PointsTotal(), 3);
  // The slots keep the order of the file, a brick from the ground layer first and the plank from
  // the upper layer last.
  EXPECT_EQ(site->Points().front().BlockType, 1);
  EXPECT_EQ(site->Points().back().BlockType, 0);
}

TEST_F(BlockBuilderTest, ABlockTypeWithoutAPrefabWritesNothing) {
  BlockBuilder& b = MakeBuilder();
  b.SetTemplateIndex(2);
  // The block itself can be placed. The missing prefab only matters on writing, which must fail
  // with an error naming the type and leave no file behind.
  b.TryBuild({0, 0, 0});
  EXPECT_FALSE(b.WriteBuilding());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "block type 2"));
  EXPECT_FALSE(std::filesystem::exists(Root() / "prefabs/buildings/Shed.prefab.json"));
}

}  // namespace
