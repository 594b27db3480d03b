// Blocks: shared statistics by type, the default mass, the tornado's block queries and the
// flight into a construction.
#include <gtest/gtest.h>

#include "game/pickables/Block.h"
#include "game/pickables/HurricaneBlockQueries.h"
#include "game/tornado/CaptureFixture.h"
#include "util/Exceptions.h"

namespace {

using capturetest::CaptureTest;

class BlockTest : public CaptureTest {
 protected:
  BlockTest() {
    // A block type is an index into this list: type 0 has mass 2, type 1 has 0 and type 2 has -1.
    // The last two stand for types without a usable mass.
    for (float mass : {2.0f, 0.0f, -1.0f}) {
      auto s = std::make_unique<BlockStats>();
      s->Mass = mass;
      // The configuration gets a plain pointer, while blockStats owns the object and must keep it
      // for as long as blocks use it.
      config.BlockStats.emplace_back(s.get());
      blockStats.push_back(std::move(s));
    }
    auto& go = engine::GameObject::Create("Blocks");
    configuration = &go.AddComponent<BlockConfiguration>();
    configuration->_blocksConfig = &config;
  }

  // The object is off while the block gets its type and configuration, because Init reads both.
  // With configured set to false the block has no configuration to ask.
  Block& MakeBlock(int type, const glm::vec3& position = {5, 0, 0}, bool configured = true) {
    Pickable& p = MakePickable(position, {}, ::PickableType::Block);
    auto& go = p.GetGameObject();
    go.SetActive(false);
    Block& b = go.AddComponent<Block>();
    b.SetBlockType(type);
    if (configured) b._blockConfiguration = configuration;
    b.Init();
    go.SetActive(true);
    return b;
  }

  BlocksConfig config;
  std::vector<std::unique_ptr<BlockStats>> blockStats;
  BlockConfiguration* configuration = nullptr;
};

TEST_F(BlockTest, BlocksOfATypeShareItsStatisticsAndMasslessTypesGetTheDefault) {
  Block& a = MakeBlock(0);
  Block& b = MakeBlock(0);
  Block& c = MakeBlock(1);
  Block& d = MakeBlock(2);
  // The pointers are compared, not the values: both blocks must use the one object of the
  // configuration, so a change to it reaches all blocks of the type.
  EXPECT_EQ(a.Pickable()->Stats().Get(), blockStats[0].get());
  EXPECT_EQ(b.Pickable()->Stats().Get(), blockStats[0].get());
  EXPECT_FLOAT_EQ(blockStats[0]->Mass, 2.0f);
  EXPECT_FLOAT_EQ(c.Pickable()->Stats()->Mass, Block::defaultMass);
  EXPECT_FLOAT_EQ(d.Pickable()->Stats()->Mass, Block::defaultMass);
  EXPECT_EQ(a.Pickable()->linkedEntity.Get(), static_cast<IPickable*>(&a));
}

TEST_F(BlockTest, WithoutConfigurationTheBlockKeepsThePickablesStatistics) {
  // Type 7 is beyond the three listed, but without a configuration nothing looks it up. Asking the
  // configuration directly does throw.
  Block& a = MakeBlock(7, {5, 0, 0}, false);
  EXPECT_NE(a.Pickable()->Stats().Get(), nullptr);
  EXPECT_THROW(configuration->GetBlockStats(7), ArgumentOutOfRangeException);
}

TEST_F(BlockTest, AnAuthoredTypeTheConfigurationDoesNotListIsWarnedOnceAndKeepsItsOwnStatistics) {
  // 3 is the first index past the end and -1 lies below the start, so both sides of the range are
  // covered.
  for (int type : {3, -1}) {
    SCOPED_TRACE(type);
    log.Clear();
    Block& a = MakeBlock(type);
    // MakeBlock has already run Init once. The second run must not repeat the warning.
    a.Init();
    ASSERT_NE(a.Pickable()->Stats().Get(), nullptr);
    for (const auto& s : blockStats) EXPECT_NE(a.Pickable()->Stats().Get(), s.get());
    const auto warnings = log.Texts(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("has _blockType " + std::to_string(type) +
                               ", which its BlockConfiguration does not list"),
              std::string::npos)
        << warnings[0];
  }
}

TEST_F(BlockTest, CaptureMarksTheBlockPickedAndTheQueriesFindItByType) {
  EXPECT_EQ(HurricaneBlockQueries::GetFirstBlock(*hurricane), nullptr);
  Pickable& trash = MakePickable({4, 0, 0});
  Block& a = MakeBlock(0);
  Block& b = MakeBlock(1);
  // The trash is captured first, so the queries have to pass over a pickable that is no block
  // before they reach a.
  for (Pickable* p : {&trash, a.Pickable(), b.Pickable()}) ASSERT_TRUE(hurricane->TakePickable(p));
  EXPECT_TRUE(a.IsPicked());
  EXPECT_EQ(HurricaneBlockQueries::GetFirstBlock(*hurricane), &a);
  // Block a has type 0 and is skipped although it was captured earlier; b matches through type 1.
  // A filter of type 2 alone matches nothing and gives null.
  EXPECT_EQ(HurricaneBlockQueries::GetFirstBlock(*hurricane, {1, 2}), &b);
  EXPECT_EQ(HurricaneBlockQueries::GetFirstBlock(*hurricane, {2}), nullptr);
}

TEST_F(BlockTest, TheFlightLastsAQuarterSecondAndEndsExactlyOnThePointAtItsWorldScale) {
  auto& site = engine::GameObject::Create("Site");
  // The site's scale of 2 makes world and local scale differ: a point with world scale 1 needs a
  // local scale of 0.5 under this parent.
  site.GetTransform().SetLocalScale(glm::vec3(2.0f));
  Block& block = MakeBlock(0, {3, 1, 0});
  block.SetOnSite(site.GetTransform());
  EXPECT_TRUE(block.Pickable()->IsParented());
  const BlockPoint point({10, 2, 4}, engine::EulerToQuat({0, 90, 0}), {1, 1, 1}, 0);
  block.MoveToPoint(point);
  int frames = 0;
  // The limit of 100 frames ends the loop if the block never arrives, so the frame check below
  // fails instead of the test hanging.
  while (glm::length(block.GetTransform().Position() - point.Position) > 1e-6f && frames < 100) {
    Step();
    ++frames;
  }
  // 0.25 s at 1/60 s a frame is 15 frames (the first step runs at the start call).
  EXPECT_GE(frames, 14);
  EXPECT_LE(frames, 16);
  EXPECT_EQ(block.GetTransform().LocalScale(), glm::vec3(0.5f));
  // The dot product of two unit quaternions is 1 when they are the same rotation, so one number
  // compares all four components.
  EXPECT_NEAR(glm::dot(block.GetTransform().Rotation(), point.Rotation), 1.0f, 1e-5f);
}

TEST(BlockPointTest, EqualWhenEveryFieldIsEqual) {
  const BlockPoint a({1, 2, 3}, glm::quat(1, 0, 0, 0), {1, 1, 1}, 2);
  EXPECT_EQ(a, BlockPoint({1, 2, 3}, glm::quat(1, 0, 0, 0), {1, 1, 1}, 2));
  // Only the last argument differs, 3 instead of 2, which alone must make the points unequal.
  EXPECT_FALSE(a == BlockPoint({1, 2, 3}, glm::quat(1, 0, 0, 0), {1, 1, 1}, 3));
}

}  // namespace
