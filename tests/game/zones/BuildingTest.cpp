// Blocks zones: with building sites in the scene a zone hands over only the blocks a
// switched-on unfinished site still waits for beyond what the tornado carries, so the
// tornado cannot fill up with blocks nobody takes; without sites it hands over every one.
#include <gtest/gtest.h>

#include "game/objectives/SiteFixture.h"
#include "game/zones/Building.h"

namespace {

class BuildingTest : public sitetest::SiteTest {
 protected:
  // A yard of size 6 at x = 30 over blocks of the given types, each in reach.
  Building& MakeYard(const std::vector<int>& types) {
    auto& go = MakeZoneBox("Yard", kYard, glm::vec3{6, 6, 6}).GetGameObject();
    Building& yard = go.AddComponent<Building>();
    float x = -0.4f;
    for (int type : types) MakeBlock(type, kYard + glm::vec3(x += 0.2f, 0.2f, 0.0f), &go.GetTransform());
    go.SetActive(true);
    return yard;
  }
  // How many blocks of each of types 0 and 1 the tornado holds after hovering a while.
  std::pair<int, int> AfterHovering() {
    Enter(kYard);
    Step(240);
    std::pair<int, int> held{0, 0};
    for (const auto& ref : hurricane->PickedObjects()) {
      const auto* block = dynamic_cast<const Block*>(ref->linkedEntity.Get());
      if (block != nullptr) (block->BlockType() == 0 ? held.first : held.second)++;
    }
    return held;
  }
  const glm::vec3 kYard{30, 0, 0};
};

TEST_F(BuildingTest, AYardHandsOverOnlyWhatTheSwitchedOnSitesStillWaitFor) {
  MakeSite({{0, {0, 1, 0}}, {0, {1, 1, 0}}, {1, {2, 1, 0}}});
  MakeSite({{1, {0, 1, 0}}, {1, {1, 1, 0}}}, {60, 0, 0}, false, false, "Later");
  MakeYard({0, 0, 0, 1, 1, 1, 1});
  EXPECT_EQ(AfterHovering(), (std::pair<int, int>{2, 1}));
}

TEST_F(BuildingTest, WithoutSitesAYardHandsOverEveryBlock) {
  MakeYard({0, 1, 1});
  EXPECT_EQ(AfterHovering(), (std::pair<int, int>{1, 2}));
}

TEST_F(BuildingTest, ABlockNoSiteWaitsForShakesOncePerTouchInsteadOfBeingTakenInSilence) {
  MakeSite({{0, {0, 1, 0}}});
  Building& yard = MakeYard({1, 1});
  std::vector<engine::Transform*> refused;
  for (const Block* b : yard.GetGameObject().GetComponentsInChildren<Block>()) refused.push_back(&b->GetTransform());
  ASSERT_EQ(refused.size(), 2u);
  const glm::vec3 size = refused[0]->LocalScale();
  Enter(kYard);
  Step(6);
  EXPECT_EQ(yard.RefusedCount(), 2);
  EXPECT_NE(refused[0]->LocalScale(), size) << "it shakes";
  Step(60);
  EXPECT_EQ(refused[0]->LocalScale(), size) << "and settles back";
  EXPECT_EQ(yard.RefusedCount(), 2) << "once per touch, not every frame";
  Leave();
  Step(2);
  EXPECT_EQ(yard.RefusedCount(), 0);
  Enter(kYard);
  Step(6);
  EXPECT_NE(refused[0]->LocalScale(), size) << "a new touch shakes again";
  EXPECT_EQ(hurricane->CapacityUsed(), 0);
}

}  // namespace
