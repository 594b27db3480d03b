// Building sites: authored blocks become slots (reversed on request) and leave a faint
// outline, slots of a type fill in order, one block per interval while the tornado hovers,
// the time survives leaving, the last block completes before it is announced, and a
// forced completion places nothing but shows the building finished.
#include <gtest/gtest.h>

#include "game/objectives/SiteFixture.h"

namespace {

using sitetest::SiteTest;
using sitetest::Slot;

class BuildingSiteTest : public SiteTest {
 protected:
  // Frames (counted from 1 after entering) at which the site took a block.
  std::vector<int> TakeFrames(const BuildingSite& site, int frames) {
    // A take is seen as a change in the placed count between two frames, so the baseline starts
    // from what the site already holds. The check in the loop also fails if one frame takes two
    // blocks.
    std::vector<int> taken;
    int placed = site.PointsPlaced();
    for (int f = 1; f <= frames; ++f) {
      Step();
      if (site.PointsPlaced() != placed) taken.push_back(f);
      EXPECT_LE(site.PointsPlaced() - placed, 1) << "frame " << f;
      placed = site.PointsPlaced();
    }
    return taken;
  }
  int GhostCount(const BuildingSite& site) const {
    int count = 0;
    // An alpha below 1 marks the outline of an open slot; finished blocks are drawn opaque and are
    // not counted.
    for (const auto* r : site.GetGameObject().GetComponentsInChildren<engine::MeshRenderer>())
      if (r->color.a < 1.0f) ++count;
    return count;
  }
};

TEST_F(BuildingSiteTest, TheFirstBlockOfATypeGoesToItsFirstSlotOrToItsLastWhenReversed) {
  struct Case {
    bool reverse;
    glm::vec3 landing;
  };
  for (const Case c : {Case{false, {-2, 1, 0}}, Case{true, {2, 1, 0}}}) {
    SCOPED_TRACE(c.reverse ? "reversed" : "authored order");
    // A type 1 slot lies between the two of type 0, at x = -2 and x = 2. The carried type 0 block
    // must skip it and land at -2 in authored order or at 2 when reversed.
    BuildingSite& site = MakeSite({{0, {-2, 1, 0}}, {1, {0, 1, 0}}, {0, {2, 1, 0}}}, {0, 0, 0}, c.reverse);
    Step();
    EXPECT_EQ(site.PointsTotal(), 3);
    EXPECT_EQ(site.GetGameObject().GetComponentsInChildren<Block>().size(), 0u) << "authored blocks stay";
    Block* block = Carry({0}).front();
    Enter();
    Step(30);
    EXPECT_EQ(site.PointsPlaced(), 1);
    EXPECT_EQ(block->GetTransform().Parent(), &site.GetTransform());
    EXPECT_EQ(block->GetTransform().Position(), c.landing);
    EXPECT_EQ(hurricane->CapacityUsed(), 0);
    Leave();
    Step();
    // Removed at once, because the next case builds its site in the same place and the tornado
    // should meet only that one.
    engine::DestroyImmediate(site.GetGameObject());
  }
}

TEST_F(BuildingSiteTest, SlotsOfATypeFillInOrderAndTheTypeLeavesOnlyWithItsLastSlot) {
  const std::vector<glm::vec3> twos{{-2, 0, 0}, {0, 0, 2}, {2, 0, 0}};
  BuildingSite& site = MakeSite({{2, twos[0]}, {5, {0, 2, 0}}, {2, twos[1]}, {2, twos[2]}});
  level->RegisterConstruction(site);
  std::vector<int> typesDone;
  level->onBlockTypeCompleted.Add(engine::Delegate<int>::Lambda([&](int t) { typesDone.push_back(t); }));
  EXPECT_EQ(site.RequiredBlockTypes(), (std::vector<int>{2, 5}));
  const std::vector<Block*> carried = Carry({5, 2, 2, 2});
  Enter();
  struct Expect {
    std::vector<int> required;
    std::vector<int> typesDone;
  };
  // Type 5 has a single slot, so it is done after the first block. Type 2 stays required through
  // two more and leaves with its third, which gives the order 5, 2.
  const std::vector<Expect> afterEach{{{2}, {5}}, {{2}, {5}}, {{2}, {5}}, {{}, {5, 2}}};
  for (std::size_t i = 0; i < afterEach.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "block " << i);
    const int placed = site.PointsPlaced();
    while (site.PointsPlaced() == placed && !site.IsComplete()) Step();
    EXPECT_EQ(site.RequiredBlockTypes(), afterEach[i].required);
    EXPECT_EQ(typesDone, afterEach[i].typesDone);
  }
  // A block counts as placed when the site takes it, so these frames give the last one time to
  // reach its slot.
  Step(20);
  // carried[0] is the type 5 block, hence the offset of one.
  for (std::size_t i = 0; i < twos.size(); ++i) EXPECT_EQ(carried[i + 1]->GetTransform().Position(), twos[i]);
  EXPECT_TRUE(site.IsComplete());
  EXPECT_TRUE(level->BlockExpectors().empty());
}

TEST_F(BuildingSiteTest, OneBlockPerIntervalLongerThanTheDelay) {
  struct Case {
    float delay;
    std::vector<int> frames;  // at 1/60 s a frame
  };
  // 0.125 s is 7.5 frames, so the eighth is the first past it, and the timer then restarts from
  // zero: carrying the spare half frame over would bring the third block at 23 instead of 24. 0.21
  // s is 12.6 frames, giving 13 and 26. A delay of zero still means one block a frame, not all of
  // them together.
  for (const Case& c : {Case{0.125f, {8, 16, 24, 32}}, Case{0.21f, {13, 26}}, Case{0.0f, {1, 2, 3, 4, 5}}}) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay);
    BuildingSite& site = MakeSite(std::vector<Slot>(8, Slot{0, {0, 1, 0}}), {0, 0, 0});
    site._blockDelay = c.delay;
    Carry(std::vector<int>(8, 0));
    Enter();
    const int frames = c.frames.back();
    EXPECT_EQ(TakeFrames(site, frames), c.frames);
    Leave();
    Step();
    // Each case carries 8 blocks but places only 4, 2 or 5, so the rest must leave the tornado
    // before the next case loads it again.
    hurricane->RemoveFirstPickables();
    while (hurricane->CapacityUsed() > 0) hurricane->RemoveFirstPickables();
    engine::DestroyImmediate(site.GetGameObject());
  }
  EXPECT_FLOAT_EQ(BuildingSite::kDefaultBlockDelay, 0.15f);
}

TEST_F(BuildingSiteTest, LeavingKeepsTheTimeSoTheFirstBlockAfterComingBackCanComeAtOnce) {
  BuildingSite& site = MakeSite({{0, {0, 1, 0}}, {0, {1, 1, 0}}});
  site._blockDelay = 0.125f;
  Carry({0, 0});
  Enter();
  EXPECT_TRUE(TakeFrames(site, 5).empty());
  Leave();
  Step(30);
  EXPECT_FALSE(site.HasHurricane());
  Enter();
  // Five frames inside plus these three make eight, the first count past 0.125 s. If the 30 frames
  // outside had counted too, the block would have come on frame 1; if leaving had cleared the
  // timer, none would come within three.
  EXPECT_EQ(TakeFrames(site, 3), (std::vector<int>{3}));
}

TEST_F(BuildingSiteTest, TheLastBlockCompletesBeforeItIsAnnouncedAndAFinishedSiteIgnoresTheTornado) {
  BuildingSite& site = MakeSite({{0, {0, 1, 0}}, {1, {1, 1, 0}}});
  EXPECT_EQ(GhostCount(site), 2);
  Carry({1, 0, 0});
  Enter();
  Step(40);
  // The completing block reports "complete" before its own "accepted", so a listener to the second
  // event already finds the site finished.
  EXPECT_EQ(events, (std::vector<std::string>{"Site accepted", "Site complete", "Site accepted"}));
  EXPECT_TRUE(site.IsComplete());
  EXPECT_FALSE(site.Enabled());
  EXPECT_FALSE(site.HasHurricane());
  Step();
  EXPECT_EQ(GhostCount(site), 0);
  Leave();
  Step();
  Enter();
  Step(40);
  EXPECT_FALSE(site.HasHurricane());
  EXPECT_EQ(hurricane->CapacityUsed(), 1) << "the spare block stays in the tornado";
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(BuildingSiteTest, ABlockOfATypeNotNeededIsNeverTaken) {
  BuildingSite& site = MakeSite({{0, {0, 1, 0}}});
  Carry({4});
  Enter();
  // At the default delay this is time for several blocks, so it is the type, not the timer, that
  // holds this one back.
  Step(60);
  EXPECT_EQ(site.PointsPlaced(), 0);
  EXPECT_EQ(hurricane->CapacityUsed(), 1);
}

TEST_F(BuildingSiteTest, ForceCompleteTellsOncePerCallPlacesNoBlockAndCountsEverySlotPlaced) {
  BuildingSite& site = MakeSite({{0, {0, 1, 0}}, {3, {1, 1, 0}}});
  site.ForceComplete();
  // A second call on a complete site announces it again, so listeners must cope with hearing it
  // more than once.
  site.ForceComplete();
  EXPECT_EQ(events, (std::vector<std::string>{"Site complete", "Site complete"}));
  EXPECT_TRUE(site.IsComplete());
  EXPECT_EQ(site.Points().size(), 2u);
  EXPECT_EQ(site.PointsPlaced(), 2) << "a complete site reports all its blocks placed";
  Step();
  EXPECT_EQ(site.GetGameObject().GetComponentsInChildren<Block>().size(), 0u);
  EXPECT_EQ(GhostCount(site), 0) << "a restored building shows finished";
  EXPECT_EQ(site.GetGameObject().GetComponentsInChildren<engine::MeshRenderer>().size(), 2u);
}

TEST_F(BuildingSiteTest, ItsNeedsListEachBlockTypeInItsColourWithTheSlotsStillOpen) {
  // The site is made inactive so that a block can be recoloured before the site wakes and turns
  // its blocks into slots. The search below passes true to include inactive objects.
  BuildingSite& site = MakeSite({{1, {0, 1, 0}}, {0, {1, 1, 0}}, {1, {2, 1, 0}}}, {0, 0, 0}, false, false);
  for (Block* b : site.GetGameObject().GetComponentsInChildren<Block>(true))
    if (b->BlockType() == 0) b->GetGameObject().GetComponent<engine::MeshRenderer>()->color = {0.1f, 0.2f, 0.9f, 1.0f};
  site.GetGameObject().SetActive(true);
  using Need = ToolsAndMechanics::UI::ProgressBar::Need;
  const auto counts = [&] {
    std::vector<int> n;
    for (const Need& need : site.Needs()) n.push_back(need.count);
    return n;
  };
  ASSERT_EQ(site.Needs().size(), 2u);
  EXPECT_EQ(site.Needs()[0].color, (engine::Color{0.8f, 0.5f, 0.2f, 1.0f})) << "type 1 was found first";
  EXPECT_EQ(site.Needs()[1].color, (engine::Color{0.1f, 0.2f, 0.9f, 1.0f}));
  EXPECT_EQ(counts(), (std::vector<int>{2, 1}));
  Carry({0, 1});
  Enter();
  Step(120);
  // Type 1 goes from 2 open slots to 1, and type 0 from 1 to none, which removes its entry instead
  // of showing a zero.
  EXPECT_EQ(counts(), (std::vector<int>{1})) << "a type leaves the list with its last slot";
}

// With no slots, zero placed equals zero in total, so completion must not follow from that
// comparison alone.
TEST_F(BuildingSiteTest, ASiteWithoutBlocksNeverCompletesByItself) {
  BuildingSite& site = MakeSite({});
  Carry({0});
  Enter();
  Step(30);
  EXPECT_FALSE(site.IsComplete());
  EXPECT_TRUE(site.RequiredBlockTypes().empty());
}

}  // namespace
