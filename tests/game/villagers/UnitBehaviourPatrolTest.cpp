// The patrolling enemy: its beat over the waypoints (in order, resting, looping, stepping
// over what it cannot walk to) and what capture does to it.
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/tornado/CaptureFixture.h"
#include "game/villagers/UnitBehaviourPatrol.h"

namespace {

using capturetest::CaptureTest;
using ToolsAndMechanics::Units::UnitBehaviourPatrol;
using ToolsAndMechanics::Units::UnitMovementComponent;

// Runs a boar over waypoints that each test lays out itself. Tests create the waypoints first,
// hand them to MakeBoar, then step frames and read where the boar is and what its mover is doing.
class UnitBehaviourPatrolTest : public CaptureTest {
 protected:
  UnitBehaviourPatrolTest() {
    auto& ground = engine::GameObject::Create("Ground");
    auto& plane = ground.AddComponent<engine::NavMeshSource>();
    plane.size = {30, 0, 30};
    engine::GameObject::Create("Surface").AddComponent<engine::NavMeshSurface>();
    // Out of reach of the beat, so only the capture test brings the two together, by calling
    // TakePickable.
    hurricane->GetTransform().SetPosition({100, 0, 0});
  }

  engine::Transform* Waypoint(const glm::vec3& at) {
    auto& t = engine::GameObject::Create("Waypoint").GetTransform();
    t.SetPosition(at);
    return &t;
  }

  // Builds the boar at the origin and runs one frame, so it has started when this returns. Call it
  // once per test, as it overwrites the three pointers below.
  void MakeBoar(const std::vector<engine::Transform*>& waypoints, float rest = 1.0f) {
    Pickable& p = MakePickable({0, 0, 0}, MakeStats(2), PickableType::Enemy);
    auto& go = p.GetGameObject();
    // The waypoints and the rest time have to be in place before the patrol goes active, hence off
    // here and on again after the last assignment.
    go.SetActive(false);
    go.SetName("Boar");
    agent = &go.AddComponent<engine::NavMeshAgent>();
    mover = &go.AddComponent<UnitMovementComponent>();
    boar = &go.AddComponent<UnitBehaviourPatrol>();
    for (engine::Transform* w : waypoints) boar->_waypoints.emplace_back(w);
    boar->_restAtWaypoint = rest;
    go.SetActive(true);
    Step();
  }

  // Height is left out, so a waypoint above or below the agent's own origin still counts as
  // reached.
  float DistanceTo(const engine::Transform& t) const {
    const glm::vec3 d = boar->GetTransform().Position() - t.Position();
    return glm::length(glm::vec2(d.x, d.z));
  }

  // The waypoints in the order the boar reaches them, over `frames` frames.
  std::vector<engine::Transform*> Visits(const std::vector<engine::Transform*>& points, int frames) {
    // A waypoint is added only when it differs from the last one seen, so a rest of many frames on
    // it is one visit. It follows that a lone waypoint shows up once however often the boar
    // returns, and that a waypoint missing from `points` goes unnoticed.
    std::vector<engine::Transform*> seen;
    for (int frame = 0; frame < frames; ++frame) {
      Step();
      for (engine::Transform* p : points)
        if (DistanceTo(*p) < mover->_reachOffset && (seen.empty() || seen.back() != p)) seen.push_back(p);
    }
    return seen;
  }

  engine::NavMeshAgent* agent = nullptr;
  UnitMovementComponent* mover = nullptr;
  UnitBehaviourPatrol* boar = nullptr;
};

TEST_F(UnitBehaviourPatrolTest, WalksItsWaypointsInOrderAndStartsTheLoopAgain) {
  engine::Transform* a = Waypoint({6, 0, 0});
  engine::Transform* b = Waypoint({6, 0, 6});
  engine::Transform* c = Waypoint({-6, 0, 6});
  MakeBoar({a, b, c}, 0.5f);
  EXPECT_EQ(boar->Pickable()->linkedEntity.Get(), static_cast<IPickable*>(boar));
  const auto seen = Visits({a, b, c}, 60 * 60);
  // Four visits are the least that show the loop closing: the fourth has index 3, and 3 % 3 = 0
  // expects the first waypoint again.
  ASSERT_GE(seen.size(), 4u);
  const std::vector<engine::Transform*> loop = {a, b, c};
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], loop[i % 3]) << "visit " << i;
}

TEST_F(UnitBehaviourPatrolTest, RestsOnEachWaypointBeforeWalkingOn) {
  engine::Transform* a = Waypoint({5, 0, 0});
  engine::Transform* b = Waypoint({-5, 0, 0});
  MakeBoar({a, b}, 2.0f);
  // The frame count bounds the wait to 20 s; the assertion below tells a real rest from a timeout.
  int frame = 0;
  while (!boar->IsResting() && frame++ < 60 * 20) Step();
  ASSERT_TRUE(boar->IsResting());
  EXPECT_FALSE(mover->IsWalking());
  // The index moves on at arrival, not when the rest ends: resting on waypoint 0, it already names
  // 1.
  EXPECT_EQ(boar->NextWaypoint(), 1u);
  Step(60);
  EXPECT_TRUE(boar->IsResting()) << "still within its two seconds";
  // 60 + 70 = 130 frames, just past the 120 that two seconds take.
  Step(70);
  EXPECT_FALSE(boar->IsResting());
  EXPECT_TRUE(mover->IsWalking());
  EXPECT_EQ(mover->Target().Get(), b);
}

TEST_F(UnitBehaviourPatrolTest, AWaypointOffTheWalkableGroundIsSteppedOver) {
  engine::Transform* a = Waypoint({6, 0, 0});
  // Far outside the 30 by 30 ground, so no path leads there.
  engine::Transform* sea = Waypoint({200, 0, 0});
  engine::Transform* c = Waypoint({-6, 0, 0});
  MakeBoar({a, sea, c}, 0.2f);
  // Only the two reachable points are watched. A boar stuck on the far one would leave one entry
  // here; stepping over it gives a, c, a.
  const auto seen = Visits({a, c}, 60 * 40);
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], a);
  EXPECT_EQ(seen[1], c);
  EXPECT_EQ(seen[2], a);
}

TEST_F(UnitBehaviourPatrolTest, ADestroyedWaypointIsSteppedOverAndWithNoneLeftItStandsWithOneWarning) {
  engine::Transform* a = Waypoint({6, 0, 0});
  engine::Transform* b = Waypoint({-6, 0, 0});
  MakeBoar({a, b}, 0.2f);
  // From here the pointer dangles and must not be read; the boar holds its own reference to the
  // waypoint and has to notice the loss.
  engine::Destroy(a->GetGameObject());
  Step(60 * 10);
  // Has to be read before the second waypoint is destroyed too.
  EXPECT_LT(DistanceTo(*b), mover->_reachOffset + 0.5f) << "it went on to the waypoint that is left";
  engine::Destroy(b->GetGameObject());
  Step(60 * 3);
  EXPECT_FALSE(mover->IsWalking());
  int warnings = 0;
  // Each comparison adds 0 or 1, so this counts matching texts. Warning every frame would give
  // about 180 over the three seconds.
  for (const std::string& text : log.Texts(engine::LogLevel::Warning)) warnings += text.find("no waypoint") != std::string::npos;
  EXPECT_EQ(warnings, 1) << "warned once, not each frame";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Boar' has no waypoint"));
}

TEST_F(UnitBehaviourPatrolTest, CapturedItStopsWalkingAndIsFlungOutWithItsCapacityFreed) {
  MakeBoar({Waypoint({8, 0, 0}), Waypoint({-8, 0, 0})});
  Step(30);
  // Outlives the boar, unlike the raw pointer, which is last used to read the hurricane time
  // below.
  const engine::Ref<UnitBehaviourPatrol> ref(boar);
  ASSERT_TRUE(hurricane->TakePickable(boar->Pickable()));
  EXPECT_TRUE(boar->IsCaptured());
  EXPECT_FALSE(agent->Enabled()) << "the navigation agent is off";
  EXPECT_FALSE(mover->IsActive());
  EXPECT_EQ(hurricane->CapacityUsed(), 2);
  // Two frames before the time is up the capacity must still be taken; three frames later it must
  // be free.
  Step(static_cast<int>(60 * boar->_timeInHurricane) - 2);
  EXPECT_EQ(hurricane->CapacityUsed(), 2);
  Step(3);
  EXPECT_EQ(hurricane->CapacityUsed(), 0);
  EXPECT_TRUE(IsNull(ref)) << "an enemy that came from no pool is destroyed";
}

}  // namespace
