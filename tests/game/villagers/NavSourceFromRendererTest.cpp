// The navigation mesh made from what the level draws: a flattened ball of sand walkable
// above the waterline only, and drawn obstacles that block as solid blocks.
#include <gmock/gmock.h>

#include "engine/nav/NavFixture.h"
#include "engine/render/MeshRenderer.h"
#include "game/villagers/NavSourceFromRenderer.h"

namespace {

using engine::LogLevel;

class NavSourceFromRendererTest : public navtest::NavTest {
 protected:
  // An island like the levels': a ball of sand 20 m across, squashed so its top is 0.4 m
  // above a waterline at y = 0 and its rim sinks under it 8 m from the middle.
  engine::MeshRenderer& Sand() {
    auto& go = engine::GameObject::Create("Sand");
    go.GetTransform().SetPosition({0, -0.6f, 0});
    go.GetTransform().SetLocalScale({1, 0.1f, 1});
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = "sphere";
    r.radius = 10.0f;
    r.segments = 32;
    return r;
  }
  engine::MeshRenderer& Hut(const glm::vec3& at) {
    auto& go = engine::GameObject::Create("Hut");
    go.GetTransform().SetPosition(at);
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = "box";
    r.size = {2, 1.6f, 2};
    return r;
  }
  NavSourceFromRenderer& From(engine::MeshRenderer& renderer, bool solid, const char* name) {
    auto& go = engine::GameObject::Create(name);
    go.SetActive(false);
    go.AddComponent<engine::NavMeshSource>();
    auto& from = go.AddComponent<NavSourceFromRenderer>();
    from._renderer = renderer;
    from._solid = solid;
    from._waterline = 0.0f;
    go.SetActive(true);
    return from;
  }
  static bool Walkable(const glm::vec3& p) { return engine::NavMesh::SamplePosition(p, 0.3f).has_value(); }
};

TEST_F(NavSourceFromRendererTest, TheGroundIsWalkableAboveTheWaterlineAndTheHutBlocks) {
  engine::MeshRenderer& sand = Sand();
  engine::MeshRenderer& hut = Hut({2, 0.8f, 0});
  From(sand, false, "Sand Ground");
  From(hut, true, "Hut Walls");
  Surface();
  Step();
  ASSERT_TRUE(engine::NavMesh::HasMesh());
  struct Case {
    glm::vec3 at;
    bool walkable;
  };
  for (const Case c : {Case{{0, 0.4f, 0}, true}, Case{{-5, 0.2f, 0}, true}, Case{{0, 0.2f, -6}, true},
                       Case{{2, 0.4f, 0}, false}, Case{{2, 1.6f, 0}, false}, Case{{0, 0.0f, 9.5f}, false},
                       Case{{-12, 0.0f, 0}, false}}) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y << ", " << c.at.z);
    EXPECT_EQ(Walkable(c.at), c.walkable);
  }
  // No way runs through the hut: from one side to the other the path goes round it.
  const auto path = engine::NavMesh::CalculatePath({-0.5f, 0.4f, 0}, {4.5f, 0.3f, 0});
  ASSERT_TRUE(path.has_value());
  EXPECT_TRUE(path->complete);
  EXPECT_GT(path->Length(), 5.3f);
  EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

TEST_F(NavSourceFromRendererTest, GroundUnderTheWaterlineOrWithoutARendererIsReported) {
  engine::MeshRenderer& sunk = Sand();
  sunk.GetTransform().SetPosition({0, -5, 0});
  From(sunk, false, "Sunk Ground");
  auto& lost = engine::GameObject::Create("Lost Ground");
  lost.AddComponent<engine::NavMeshSource>();
  lost.AddComponent<NavSourceFromRenderer>();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Sunk Ground': all of 'Sand' lies below the waterline"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Lost Ground' has no _renderer"));
}

}  // namespace
