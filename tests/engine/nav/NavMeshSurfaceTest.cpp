/*
 * Puts walkable and blocking sources into a level, adds a surface and checks when a navigation
 * mesh appears, what it covers and when it goes. The order of calls matters: a new surface builds
 * in Start, so fields set before the first Step still count, while later changes need Build or a
 * switch off and on. Static NavMesh queries probe the result, World() gives its owner and version,
 * and the log shows why a build was refused.
 */
#include <functional>

#include <gmock/gmock.h>
#include <glm/gtc/quaternion.hpp>

#include "NavFixture.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::LogLevel;
using navtest::NavTest;
using NavMeshSurfaceTest = NavTest;

// The 0.3 m reach covers the mesh's small height above the ground, yet is too short to reach free
// ground from under an obstacle.
bool WalkableAt(const glm::vec3& p) { return engine::NavMesh::SamplePosition(p, 0.3f).has_value(); }

TEST_F(NavMeshSurfaceTest, BuildsInStartFromTheSources) {
  Ground();
  Obstacle();
  engine::NavMeshSurface& surface = Surface();
  EXPECT_FALSE(engine::NavMesh::HasMesh()) << "waits for Start, when every object is awake";
  Step();
  EXPECT_TRUE(engine::NavMesh::HasMesh());
  EXPECT_EQ(World().MeshOwner(), surface.Id());
  EXPECT_TRUE(WalkableAt({5, 0, 5}));
  EXPECT_FALSE(WalkableAt({0, 0, 0}));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "")) << "a good level builds quietly";
}

TEST_F(NavMeshSurfaceTest, BuildsWhenALevelSceneLoads) {
  Write("scenes/Level.scene.json", R"({"objects": [
    {"id": "ground", "components": [{"type": "engine::NavMeshSource", "fields": {"shape": 1, "size": [20, 0, 20]}}]},
    {"id": "rock", "position": [0, 1, 0],
     "components": [{"type": "engine::NavMeshSource", "fields": {"shape": 0, "size": [4, 2, 4], "walkable": false}}]},
    {"id": "nav", "components": [{"type": "engine::NavMeshSurface", "fields": {
       "agentRadius": 0.4, "agentHeight": 1.8, "maxClimb": 0.3, "maxSlope": 40, "cellSize": 0.1, "cellHeight": 0.05,
       "layerMask": 1}}]},
    {"id": "villager", "position": [-6, 0, 0], "components": [{"type": "engine::NavMeshAgent", "fields": {
       "speed": 5, "acceleration": 20, "angularSpeed": 360, "radius": 0.4, "height": 1.8, "stoppingDistance": 0.5}}]}
  ]})");
  ASSERT_TRUE(Engine().Service<engine::SceneManager>().LoadScene("scenes/Level.scene.json"));
  auto* surface = engine::FindFirstObjectByType<engine::NavMeshSurface>();
  auto* agent = engine::FindFirstObjectByType<engine::NavMeshAgent>();
  ASSERT_NE(surface, nullptr);
  ASSERT_NE(agent, nullptr);
  // The radius and both cell sizes differ from the 0.5, 0.2 and 0.1 the query tests count on, so a
  // field that failed to load would show.
  const engine::NavMeshBuildSettings authored{
      .agentRadius = 0.4f, .agentHeight = 1.8f, .maxClimb = 0.3f, .maxSlope = 40.0f, .cellSize = 0.1f, .cellHeight = 0.05f};
  EXPECT_TRUE(surface->Settings() == authored) << "each build field is read by its authored name";
  EXPECT_EQ(surface->layerMask.value, 1u);
  EXPECT_FLOAT_EQ(agent->stoppingDistance, 0.5f);
  Step();
  EXPECT_TRUE(engine::NavMesh::HasMesh());
  EXPECT_TRUE(agent->IsOnNavMesh());
  // A finer grid and a thinner agent: the edge comes closer than with the defaults.
  EXPECT_TRUE(engine::NavMesh::SamplePosition({9.45f, 0, 0}, 0.1f));
  // The rock is centred at y = 1 and 2 m tall, so this point lies on its top.
  EXPECT_FALSE(WalkableAt({0, 2, 0})) << "the rock's top is not walkable";
}

TEST_F(NavMeshSurfaceTest, TurnedBoxBlocksItsOwnFootprintNotItsBoundingSquare) {
  Ground();
  Obstacle().GetTransform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
  Surface();
  Step();
  // A diamond: corners 2.83 m out along the axes, sides 2 m out along the diagonals.
  EXPECT_FALSE(WalkableAt({0, 0, 0}));
  EXPECT_FALSE(WalkableAt({2.6f, 0, 0}));
  // About 3.54 m out on the diagonal: clear of the 2 m side plus the agent's margin, but inside
  // the 2.83 m bounding square.
  EXPECT_TRUE(WalkableAt({2.5f, 0, 2.5f}));
}

TEST_F(NavMeshSurfaceTest, RebuildFollowsChangedSources) {
  engine::NavMeshSource& ground = Ground();
  engine::NavMeshSurface& surface = Surface();
  Step();
  EXPECT_TRUE(WalkableAt({0, 0, 0}));
  const auto firstVersion = World().MeshVersion();

  engine::NavMeshSource& box = Obstacle();
  EXPECT_TRUE(WalkableAt({0, 0, 0})) << "sources count only when the mesh is built";
  EXPECT_TRUE(surface.Build());
  EXPECT_GT(World().MeshVersion(), firstVersion);
  EXPECT_FALSE(WalkableAt({0, 0, 0}));

  box.SetEnabled(false);
  // The 20 m ground now spans x from 20 to 40, leaving the origin bare.
  ground.GetTransform().SetPosition({30, 0, 0});
  EXPECT_TRUE(surface.Build());
  EXPECT_FALSE(WalkableAt({0, 0, 0}));
  EXPECT_TRUE(WalkableAt({30, 0, 0}));

  ground.GetGameObject().SetActive(false);
  EXPECT_FALSE(surface.Build());
  EXPECT_FALSE(engine::NavMesh::HasMesh()) << "a failed rebuild leaves no stale mesh";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no walkable geometry"));
}

TEST_F(NavMeshSurfaceTest, LayerMaskLeavesOtherLayersOut) {
  engine::NavMeshSource& ground = Ground();
  // The deck spans x from 35 to 45, apart from the ground, so (40, 0, 0) would turn walkable if
  // the mask were ignored.
  Plane({40, 0, 0}, 10, 10, "Deck").GetGameObject().SetLayer(4);
  ground.GetGameObject().SetLayer(3);
  Surface().layerMask = engine::LayerMask::Of(3);
  Step();
  EXPECT_TRUE(WalkableAt({0, 0, 0}));
  EXPECT_FALSE(WalkableAt({40, 0, 0}));
}

struct BadInput {
  const char* name;
  std::function<void(NavTest&)> make;  // builds the level's sources
  const char* warning;
};

void PrintTo(const BadInput& b, std::ostream* os) { *os << b.name; }

// NavTest already brings in testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class NavMeshSurfaceBadInputTest : public NavTest, public testing::WithParamInterface<BadInput> {};

TEST_P(NavMeshSurfaceBadInputTest, GivesNoMeshAndAWarning) {
  GetParam().make(*this);
  Surface();
  Step();
  EXPECT_FALSE(engine::NavMesh::HasMesh());
  EXPECT_FALSE(engine::NavMesh::SamplePosition({0, 0, 0}, 10.0f));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().warning))
      << testing::PrintToString(log.Texts(LogLevel::Warning));
  // Poor level geometry counts as a warning; bad settings are errors, as the cellSize tests below
  // show.
  EXPECT_EQ(log.Texts(LogLevel::Error).size(), 0u);
  Step(3);
}

// The 0.8 m plane fails because an agent of 0.5 m radius needs 1 m across. In the out-of-range
// case index 3 is one past the last of three vertices.
const BadInput kBadInputs[] = {
    {"NoSources", [](NavTest&) {}, "no walkable geometry"},
    {"ZeroSizePlane", [](NavTest& t) { t.Plane({0, 0, 0}, 0, 0); }, "span no ground area"},
    {"LineThinPlane", [](NavTest& t) { t.Plane({0, 0, 0}, 10, 0); }, "span no ground area"},
    {"NarrowerThanTheAgent", [](NavTest& t) { t.Plane({0, 0, 0}, 0.8f, 0.8f); }, "no walkable area is left"},
    {"TooSteep",
     [](NavTest& t) {
       t.Plane({0, 0, 0}, 10, 10).GetTransform().SetRotation(glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0)));
     },
     "no walkable area is left"},
    {"NotWalkable", [](NavTest& t) { t.Plane({0, 0, 0}, 10, 10).walkable = false; }, "no walkable area is left"},
    {"TrianglesFacingDown",
     [](NavTest& t) {
       // The first triangle's edges from (-5, 0, -5) are (10, 0, 0) and (10, 0, 10); their cross
       // product is (0, -100, 0), so it faces down, and the second does too.
       t.Plane({0, 0, 0}, 1, 1).SetTriangles({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 1, 2, 0, 2, 3});
     },
     "no walkable area is left"},
    {"TriangleIndicesOutOfRange",
     [](NavTest& t) { t.Plane({0, 0, 0}, 1, 1).SetTriangles({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}}, {0, 1, 3}); },
     "indices must come in threes"},
    {"TriangleIndicesNotInThrees",
     [](NavTest& t) { t.Plane({0, 0, 0}, 1, 1).SetTriangles({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}}, {0, 1}); },
     "indices must come in threes"},
    {"VertexNotANumber",
     [](NavTest& t) {
       // The 0, 2, 1 order would face up with a finite x, so the winding isn't what stops this
       // build.
       t.Plane({0, 0, 0}, 1, 1).SetTriangles({{-5, 0, -5}, {5, 0, -5}, {NAN, 0, 5}}, {0, 2, 1});
     },
     "not a finite number"},
};

INSTANTIATE_TEST_SUITE_P(Table, NavMeshSurfaceBadInputTest, testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshSurfaceTest, TrianglesFacingUpBuild) {
  // The TrianglesFacingDown corners with the last two indices of each triangle swapped, which
  // turns the normals up.
  Plane({0, 0, 0}, 1, 1).SetTriangles({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
  Surface();
  Step();
  EXPECT_TRUE(WalkableAt({0, 0, 0}));
}

TEST_F(NavMeshSurfaceTest, BadSettingsAreAnErrorAndNoMesh) {
  Ground();
  Surface().cellSize = 0.0f;
  Step();
  EXPECT_FALSE(engine::NavMesh::HasMesh());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cellSize and cellHeight must be above 0"));
}

TEST_F(NavMeshSurfaceTest, TooFineAGridIsRefused) {
  // 5000 m at 0.05 m a cell is 100,000 cells a side, or 10 billion in all, more than a 32-bit
  // count can hold.
  Plane({0, 0, 0}, 5000, 5000);
  Surface().cellSize = 0.05f;
  Step();
  EXPECT_FALSE(engine::NavMesh::HasMesh());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "raise cellSize"));
}

TEST_F(NavMeshSurfaceTest, DisablingTheSurfaceDropsItsMeshAndEnablingRebuilds) {
  Ground();
  engine::NavMeshSurface& surface = Surface();
  Step();
  surface.SetEnabled(false);
  // No Step in between: disabling drops the mesh at once, and enabling below builds at once too,
  // without waiting for another Start.
  EXPECT_FALSE(engine::NavMesh::HasMesh());
  EXPECT_FALSE(surface.Build());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "enable it first"));
  surface.SetEnabled(true);
  EXPECT_TRUE(engine::NavMesh::HasMesh());
  engine::DestroyImmediate(surface.GetGameObject());
  EXPECT_FALSE(engine::NavMesh::HasMesh());
}

TEST_F(NavMeshSurfaceTest, ASecondSurfaceReplacesTheFirstWithAWarning) {
  Ground();
  Surface("First");
  Step();
  // Added once the first mesh stands, so its own build replaces that mesh and takes over as owner.
  engine::NavMeshSurface& second = Surface("Second");
  Step();
  EXPECT_EQ(World().MeshOwner(), second.Id());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Keep one surface per level"));
}

}  // namespace
