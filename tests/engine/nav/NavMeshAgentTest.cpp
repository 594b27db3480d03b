/*
 * Checks agents walking on a navigation mesh: arriving, turning, stopping, being switched off,
 * moved by hand, and losing or regaining the mesh. The tests build a small level, give an agent a
 * destination and step the engine, since paths are found and movement happens in frames and not in
 * SetDestination. WalkUntilArrived is the shared walk: it steps until the agent stands at its goal
 * and fails the test if the way leads through the obstacle.
 */
#include <cmath>
#include <vector>

#include <gmock/gmock.h>
#include <glm/geometric.hpp>

#include "NavFixture.h"
#include "engine/core/Time.h"

namespace {

using engine::LogLevel;
using engine::NavMeshAgent;
using navtest::NavTest;

// The obstacle covers -2 to 2 in x and z, so the straight line between these points runs through
// its middle and forces a detour.
const glm::vec3 kStart{-6, 0, 0};
const glm::vec3 kGoal{6, 0, 0};  // straight behind the obstacle
// Ten seconds at 60 frames a second, ample for a way of about 13 m at 3.5 m/s.
constexpr int kFramesToArrive = 600;

// Leaves out the height, which may differ a little from the ground because agents stand on the
// mesh surface.
float FlatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class NavMeshAgentTest : public NavTest {
 public:
  // Steps until the agent stands still at its destination; the frame count, or -1.
  int WalkUntilArrived(NavMeshAgent& agent, int maxFrames = kFramesToArrive) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
      Step();
      const glm::vec3 p = agent.GetTransform().Position();
      // The margin shrinks the box to 1.9 m each way, so brushing a corner is not taken for
      // walking through. The walk goes on after such a failure.
      if (InsideObstacle(p, 0.1f)) ADD_FAILURE() << "walked through the obstacle at frame " << frame;
      const bool standing = glm::length(agent.Velocity()) < 1e-3f;
      // Standing alone is not enough: an agent waiting for its path also stands, but its remaining
      // distance is infinite, so it is not taken as arrived.
      if (standing && agent.RemainingDistance() <= agent.stoppingDistance + 0.05f) return frame;
    }
    return -1;
  }
  glm::vec3 Position(const NavMeshAgent& agent) const { return agent.GetTransform().Position(); }
};

struct Arrival {
  const char* name;
  float stoppingDistance;
};

// GoogleTest finds this by argument lookup and shows the case's name where it would otherwise
// print raw bytes.
void PrintTo(const Arrival& a, std::ostream* os) { *os << a.name; }

class NavMeshAgentArrivalTest : public NavMeshAgentTest, public testing::WithParamInterface<Arrival> {};

TEST_P(NavMeshAgentArrivalTest, WalksAroundTheObstacleAndStandsAtTheStoppingDistance) {
  Level();
  NavMeshAgent& agent = Agent(kStart);
  agent.stoppingDistance = GetParam().stoppingDistance;
  ASSERT_TRUE(agent.SetDestination(kGoal));
  EXPECT_TRUE(agent.PathPending());
  // Until a frame has found the path its length is unknown, and infinity keeps a waiting agent
  // from looking as if it had arrived.
  EXPECT_TRUE(std::isinf(agent.RemainingDistance()));
  Step();
  EXPECT_TRUE(agent.HasPath());
  EXPECT_FALSE(agent.PathPending());
  // Even hugging the box corners at (-2, 2) and (2, 2) takes 4.47 + 4 + 4.47 = 12.94 m, against 12
  // m straight.
  EXPECT_GT(agent.RemainingDistance(), 12.5f) << "the way around is longer than the straight line";

  const int frames = WalkUntilArrived(agent);
  ASSERT_GT(frames, 0) << "did not arrive within " << kFramesToArrive << " frames";
  // Measured to the agent's own destination, which may have been snapped to the mesh, and not to
  // kGoal.
  const float left = FlatDistance(Position(agent), agent.Destination());
  EXPECT_LE(left, GetParam().stoppingDistance + 0.1f);
  EXPECT_GE(left, GetParam().stoppingDistance - 0.3f) << "brakes to stand off, not on, the destination";
  EXPECT_NEAR(Position(agent).y, 0.0f, 0.15f);

  const glm::vec3 standing = Position(agent);
  Step(60);
  EXPECT_LT(glm::distance(Position(agent), standing), 1e-3f) << "stays put once there";
  EXPECT_TRUE(agent.HasPath());
}

// The last leg from the box corner at (2, 2) to the goal is 4.47 m, so even the 4 m stop falls on
// a straight stretch, where the path length and the flat distance agree.
INSTANTIATE_TEST_SUITE_P(Table, NavMeshAgentArrivalTest,
                         testing::Values(Arrival{"OnTheSpot", 0.0f}, Arrival{"ShortOfIt", 1.5f},
                                         Arrival{"FarShortOfIt", 4.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshAgentTest, FacesWhereItWalksAtItsTurningRateAndKeepsFacingThereWhenItStops) {
  Level();
  // At z = 6 the way to x = 6 is clear of the obstacle, so the walking direction stays +x and only
  // the turning is measured.
  NavMeshAgent& agent = Agent({-6, 0, 6});
  agent.angularSpeed = 90.0f;
  agent.GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));  // facing -z
  ASSERT_TRUE(agent.SetDestination({6, 0, 6}));                                                 // walks +x
  Step(30);
  // Half a second at 90°/s is 45° of the 90° turn.
  const glm::vec3 forward = agent.GetTransform().Forward();
  // atan2 of x and z gives the heading from +z: 180 is -z and 90 is +x, so halfway through the
  // turn it reads 135.
  EXPECT_NEAR(glm::degrees(std::atan2(forward.x, forward.z)), 180.0f - 45.0f, 3.0f);
  Step(60);
  // By now 1.5 s have passed, enough for 135° at this rate, so the 90° turn is over. A dot product
  // above 0.99 means within about 8°.
  EXPECT_GT(glm::dot(agent.GetTransform().Forward(), glm::vec3(1, 0, 0)), 0.99f);
  ASSERT_GT(WalkUntilArrived(agent), 0);
  EXPECT_GT(glm::dot(agent.GetTransform().Forward(), glm::vec3(1, 0, 0)), 0.99f) << "no turning round as it stops";
}

TEST_F(NavMeshAgentTest, StoppedAgentHaltsAtOnceKeepsItsDestinationAndGoesOnWhenReleased) {
  Level();
  NavMeshAgent& agent = Agent(kStart);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  Step(30);
  ASSERT_GT(glm::length(agent.Velocity()), 1.0f);
  agent.SetIsStopped(true);
  EXPECT_TRUE(agent.IsStopped());
  // Checked before any Step: the velocity drops to zero in the call itself, without the braking
  // that ResetPath leaves to later frames.
  EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
  const glm::vec3 held = Position(agent);
  Step(120);
  EXPECT_EQ(Position(agent), held);
  EXPECT_EQ(agent.Velocity(), glm::vec3(0.0f));
  EXPECT_TRUE(agent.HasPath());

  agent.SetIsStopped(false);
  EXPECT_GT(WalkUntilArrived(agent), 0);
  EXPECT_LT(FlatDistance(Position(agent), kGoal), 0.1f);
}

TEST_F(NavMeshAgentTest, ResetPathForgetsTheDestinationAndBrakesToAStand) {
  Level();
  NavMeshAgent& agent = Agent(kStart);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  Step(60);
  agent.ResetPath();
  EXPECT_FALSE(agent.HasDestination());
  EXPECT_FALSE(agent.HasPath());
  // No destination reads as 0, while a path still being found reads as infinity.
  EXPECT_EQ(agent.RemainingDistance(), 0.0f);
  const glm::vec3 braking = Position(agent);
  // Braking from 3.5 m/s at 8 m/s² takes 0.44 s and 3.5² / 16 = 0.77 m, so one second is enough.
  Step(60);
  EXPECT_LT(glm::length(agent.Velocity()), 1e-3f);
  EXPECT_LT(glm::distance(Position(agent), braking), 1.0f) << "3.5 m/s braked at 8 m/s² takes under 1 m";
}

TEST_F(NavMeshAgentTest, StoppedBeforeItsDestinationItNeverSetsOff) {
  Level();
  NavMeshAgent& agent = Agent(kStart);
  agent.SetIsStopped(true);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  Step(60);
  // Only x and z are compared, because joining the mesh may adjust the height.
  EXPECT_EQ(Position(agent).x, kStart.x);
  EXPECT_EQ(Position(agent).z, kStart.z);
}

// One way of switching an agent off and on again, so the same test can run for each.
struct Switch {
  const char* name;
  void (*set)(NavMeshAgent&, bool on);
};

void PrintTo(const Switch& s, std::ostream* os) { *os << s.name; }

class NavMeshAgentSwitchedOffTest : public NavMeshAgentTest, public testing::WithParamInterface<Switch> {};

TEST_P(NavMeshAgentSwitchedOffTest, DoesNotMoveLeavesTheCrowdAndForgetsItsPath) {
  Level();
  NavMeshAgent& agent = Agent(kStart);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  Step(30);
  GetParam().set(agent, false);
  EXPECT_FALSE(agent.IsOnNavMesh());
  // Refused while switched off, unlike an agent that merely waits for a mesh to be built, which
  // keeps its destination.
  EXPECT_FALSE(agent.SetDestination(kGoal));
  EXPECT_FALSE(agent.Warp({5, 0, 5}));
  const glm::vec3 held = Position(agent);
  Step(60);
  EXPECT_EQ(Position(agent), held);
  // Carried off by someone else meanwhile: it is left where it was put.
  agent.GetTransform().SetPosition({3, 4, 5});
  Step(10);
  EXPECT_EQ(Position(agent), glm::vec3(3, 4, 5));

  // Put back over the mesh before it is switched on, so that it can join at once, without a frame
  // in between.
  agent.GetTransform().SetPosition({-6, 0, 5});
  GetParam().set(agent, true);
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_FALSE(agent.HasDestination());
  // Read after switching on, since joining may change the height; from then on it must not move,
  // as the old destination is gone.
  const glm::vec3 placed = Position(agent);
  Step(30);
  EXPECT_EQ(Position(agent), placed);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  EXPECT_GT(WalkUntilArrived(agent), 0);
}

const Switch kSwitches[] = {
    {"ComponentDisabled", [](NavMeshAgent& a, bool on) { a.SetEnabled(on); }},
    {"ObjectDeactivated", [](NavMeshAgent& a, bool on) { a.GetGameObject().SetActive(on); }},
};

INSTANTIATE_TEST_SUITE_P(Table, NavMeshAgentSwitchedOffTest, testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshAgentTest, DestinationOffTheMeshIsRefusedAndKeepsTheCurrentOne) {
  Level();
  NavMeshAgent& agent = Agent(kStart);
  EXPECT_FALSE(agent.SetDestination({40, 0, 0}));
  EXPECT_FALSE(agent.HasDestination());
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.RemainingDistance(), 0.0f);
  Step(30);
  EXPECT_LT(FlatDistance(Position(agent), kStart), 1e-3f);

  ASSERT_TRUE(agent.SetDestination(kGoal));
  // The ground ends at z = 10. A point 3 m beyond is too far to snap, while the next test's 9.8 is
  // near enough.
  EXPECT_FALSE(agent.SetDestination({0, 0, 13})) << "past the ground's edge";
  EXPECT_LT(FlatDistance(agent.Destination(), kGoal), 0.05f);
  EXPECT_GT(WalkUntilArrived(agent), 0);
}

TEST_F(NavMeshAgentTest, DestinationNearTheMeshIsSnappedOntoIt) {
  Level();
  NavMeshAgent& agent = Agent(kStart);
  ASSERT_TRUE(agent.SetDestination({-6, 0, 9.8f}));  // just past the walkable edge
  EXPECT_LT(agent.Destination().z, 9.5f);
  EXPECT_GT(WalkUntilArrived(agent), 0);
}

TEST_F(NavMeshAgentTest, AgentsWaitingForTheMeshJoinWhenItIsBuilt) {
  Ground();
  Obstacle();
  NavMeshAgent& agent = Agent(kStart);
  // With no surface there is no mesh to check the point against, so the destination is accepted
  // and stays pending.
  EXPECT_TRUE(agent.SetDestination(kGoal)) << "kept until the mesh exists";
  EXPECT_TRUE(agent.PathPending());
  EXPECT_FALSE(agent.IsOnNavMesh());
  Surface();
  Step();
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_TRUE(agent.HasPath());
  EXPECT_GT(WalkUntilArrived(agent), 0);
}

TEST_F(NavMeshAgentTest, AgentOffTheMeshWarnsOnceAndJoinsWhenPutOnIt) {
  Level();
  NavMeshAgent& agent = Agent({40, 0, 0}, "Stray");
  Step(5);
  EXPECT_FALSE(agent.IsOnNavMesh());
  // Five frames off the mesh give a single warning, not one per frame.
  EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "NavMeshAgent on 'Stray' stands off the navigation mesh"));
  // A mesh exists here, so the agent is refused outright and nothing is kept for later.
  EXPECT_FALSE(agent.SetDestination(kGoal));
  EXPECT_FALSE(agent.Warp({40, 0, 1}));
  EXPECT_EQ(Position(agent), glm::vec3(40, 0, 0));
  EXPECT_TRUE(agent.Warp(kStart));
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_LT(FlatDistance(Position(agent), kStart), 1e-3f);
  EXPECT_NEAR(Position(agent).y, 0.0f, 0.15f) << "put on the mesh surface";
}

TEST_F(NavMeshAgentTest, MovedByHandItGoesOnFromThere) {
  Level();
  NavMeshAgent& agent = Agent(kStart);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  Step(20);
  // From here the goal is 6 m away in a straight line beside the obstacle, so a remaining distance
  // under 6.5 shows that the path was found anew and not carried on from the old place.
  agent.GetTransform().SetPosition({6, 0, -6});
  Step();
  EXPECT_LT(FlatDistance(Position(agent), {6, 0, -6}), 0.2f);
  EXPECT_TRUE(agent.HasPath());
  EXPECT_LT(agent.RemainingDistance(), 6.5f);
  EXPECT_GT(WalkUntilArrived(agent), 0);
}

TEST_F(NavMeshAgentTest, WarpKeepsTheDestination) {
  Level();
  NavMeshAgent& agent = Agent(kStart);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  Step(10);
  ASSERT_TRUE(agent.Warp({6, 0, 5}));
  EXPECT_LT(FlatDistance(Position(agent), {6, 0, 5}), 1e-3f);
  const int frames = WalkUntilArrived(agent);
  EXPECT_GT(frames, 0);
  // 5 m take about 86 frames plus the time to speed up, while the nearly 13 m from the start would
  // need more than 220.
  EXPECT_LT(frames, 150) << "5 m at 3.5 m/s, not the way from the start";
}

TEST_F(NavMeshAgentTest, RebuildingTheMeshKeepsAgentsWalking) {
  Ground();
  Obstacle();
  engine::NavMeshSurface& surface = Surface();
  Step();
  NavMeshAgent& agent = Agent(kStart);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  Step(30);
  ASSERT_TRUE(surface.Build());
  // No frame has run since the build, so the agents must have been moved to the new mesh within
  // Build.
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_TRUE(agent.HasDestination());
  EXPECT_GT(WalkUntilArrived(agent), 0);
  EXPECT_LT(FlatDistance(Position(agent), kGoal), 0.1f);
}

TEST_F(NavMeshAgentTest, LosingTheMeshLeavesAgentsStandingWithTheirDestination) {
  Level();
  NavMeshAgent& agent = Agent(kStart);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  Step(30);
  // The destruction is deferred, so the frame after it is what takes the mesh away.
  engine::Destroy(engine::FindFirstObjectByType<engine::NavMeshSurface>()->GetGameObject());
  Step();
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_TRUE(agent.PathPending()) << "waits for the next mesh";
  const glm::vec3 held = Position(agent);
  Step(30);
  EXPECT_EQ(Position(agent), held);
}

TEST_F(NavMeshAgentTest, ACrowdLargerThanItsFirstCapacityAllJoin) {
  Level();
  // Ten rows of ten, from (-9, 3) to (-0.9, 8.4) in x and z, all clear of the obstacle, which ends
  // at z = 2.
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 100; ++i)
    agents.push_back(&Agent({-9.0f + 0.9f * static_cast<float>(i % 10), 0, 3.0f + 0.6f * static_cast<float>(i / 10)}));
  Step();
  for (NavMeshAgent* a : agents) EXPECT_TRUE(a->IsOnNavMesh());
  // All share one goal and cannot all stand on it, so arrival is not checked, only that they move
  // and stay on the ground.
  for (NavMeshAgent* a : agents) EXPECT_TRUE(a->SetDestination({6, 0, -6}));
  Step(120);
  for (NavMeshAgent* a : agents) EXPECT_LT(Position(*a).x, 9.6f) << "kept on the mesh";
  EXPECT_GT(Position(*agents[0]).x, -9.0f + 1.0f) << "the crowd moves";
}

TEST_F(NavMeshAgentTest, NoTimeNoMovement) {
  Level();
  NavMeshAgent& agent = Agent(kStart);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  engine::Time::SetTimeScale(0.0f);
  Step(30);
  EXPECT_LT(FlatDistance(Position(agent), kStart), 1e-3f);
  // Must be set back before the walk below, which would otherwise run out of frames with the agent
  // still at its start.
  engine::Time::SetTimeScale(1.0f);
  EXPECT_GT(WalkUntilArrived(agent), 0);
}

}  // namespace
