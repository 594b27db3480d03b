// The enemy unit: its round between cave and gold pile, and what capture does to it (its
// navigation and trigger arrival switched off, then flung out of the funnel for good).
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/tornado/CaptureFixture.h"
#include "game/villagers/UnitBehaviourEnemy.h"
#include "game/zones/GoldPile.h"

namespace {

using capturetest::CaptureTest;
using ToolsAndMechanics::Units::UnitBehaviourEnemy;
using ToolsAndMechanics::Units::UnitCarryComponent;
using ToolsAndMechanics::Units::UnitMovementComponent;

// One crab on a 30 by 30 ground, starting on its cave at x = -10 with the gold pile 20 away at x =
// 10. Each test runs on frames from Step and looks at the crab through the raw pointers below.
class UnitBehaviourEnemyTest : public CaptureTest {
 protected:
  UnitBehaviourEnemyTest() {
    auto& ground = engine::GameObject::Create("Ground");
    auto& plane = ground.AddComponent<engine::NavMeshSource>();
    plane.size = {30, 0, 30};
    engine::GameObject::Create("Surface").AddComponent<engine::NavMeshSurface>();
    // Parked far off the ground, so a capture happens when a test calls TakePickable and not
    // because the crab walks near.
    hurricane->GetTransform().SetPosition({100, 0, 0});

    cave = &engine::GameObject::Create("Cave").GetTransform();
    cave->SetPosition({-10, 0, 0});
    auto& pileGo = engine::GameObject::Create("Village Gold");
    // Inactive until the subpile is in the list, so the pile comes alive with somewhere to put
    // gold.
    pileGo.SetActive(false);
    pileGo.GetTransform().SetPosition({10, 0, 0});
    auto& sub = engine::GameObject::Create("Subpile");
    sub.GetTransform().SetParent(&pileGo.GetTransform(), false);
    pile = &pileGo.AddComponent<GoldPile>();
    pile->subpiles.emplace_back(&sub.GetTransform());
    pileGo.SetActive(true);

    Pickable& p = MakePickable({-10, 0, 0}, MakeStats(2), PickableType::Enemy);
    auto& go = p.GetGameObject();
    // Switched off while it is assembled: the cave and the pile must be set before the enemy goes
    // active.
    go.SetActive(false);
    go.SetName("Crab");
    agent = &go.AddComponent<engine::NavMeshAgent>();
    mover = &go.AddComponent<UnitMovementComponent>();
    go.AddComponent<UnitCarryComponent>();
    enemy = &go.AddComponent<UnitBehaviourEnemy>();
    enemy->_cave = cave;
    enemy->_goldPile = pile;
    go.SetActive(true);
    Step();
  }
  // Measured on the ground plane, so a height offset does not count: a difference of (3, 9, 4)
  // gives 5.
  float DistanceTo(const glm::vec3& p) const {
    const glm::vec3 d = enemy->GetTransform().Position() - p;
    return glm::length(glm::vec2(d.x, d.z));
  }

  engine::Transform* cave = nullptr;
  GoldPile* pile = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  UnitMovementComponent* mover = nullptr;
  UnitBehaviourEnemy* enemy = nullptr;
};

TEST_F(UnitBehaviourEnemyTest, WandersToTheGoldPileAndBackToItsCave) {
  EXPECT_EQ(enemy->Pickable()->linkedEntity.Get(), static_cast<IPickable*>(enemy));
  bool atPile = false;
  bool backHome = false;
  for (int frame = 0; frame < 60 * 30 && !backHome; ++frame) {
    Step();
    // Latches, because backHome counts only after the pile was reached; the crab starts on its
    // cave and would otherwise be home in the first frame.
    atPile = atPile || DistanceTo({10, 0, 0}) < mover->_reachOffset;
    backHome = atPile && DistanceTo({-10, 0, 0}) < mover->_reachOffset;
  }
  EXPECT_TRUE(atPile);
  EXPECT_TRUE(backHome);
  EXPECT_TRUE(mover->IsWalking()) << "and off again";
}

TEST_F(UnitBehaviourEnemyTest, CapturedItStopsWalkingAndIsFlungOutWithItsCapacityFreed) {
  Step(60);
  // The raw pointer dangles once the crab is destroyed; the Ref can still be asked.
  const engine::Ref<UnitBehaviourEnemy> crab(enemy);
  ASSERT_TRUE(hurricane->TakePickable(enemy->Pickable()));
  EXPECT_TRUE(enemy->IsCaptured());
  EXPECT_FALSE(agent->Enabled()) << "the navigation agent is off";
  EXPECT_FALSE(mover->IsActive()) << "trigger contacts no longer count as arrival";
  EXPECT_EQ(hurricane->CapacityUsed(), 2);
  // Stops two frames short of the fling and then steps three, so the release must fall in that
  // gap. With a time of 2 s that is frame 118 and frame 121.
  Step(static_cast<int>(60 * enemy->_timeInHurricane) - 2);
  EXPECT_EQ(hurricane->CapacityUsed(), 2);
  Step(3);
  EXPECT_EQ(hurricane->CapacityUsed(), 0);
  EXPECT_TRUE(hurricane->PickedObjects().empty());
  EXPECT_TRUE(IsNull(crab)) << "an enemy that came from no pool is destroyed";
}

}  // namespace
