/*
 * Checks what the render components report to the renderer: their world bounds and the draw items
 * they collect. Most tests set public fields directly and read the result back, so they also show
 * that a component notices changes without being told. The last two tests load components from
 * scene files instead, one that must load in full and one that must be refused.
 */
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/FunnelRenderer.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

// Compares each axis on its own, so a failure shows which one is off.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class MeshRendererTest : public testing_support::EngineTest {};

TEST_F(MeshRendererTest, WorldBoundsFollowParentScaleAndOwnPosition) {
  engine::GameObject& parent = engine::GameObject::Create("Parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetLocalScale({2, 1, 2});
  engine::GameObject& child = engine::GameObject::Create("Child");
  child.GetTransform().SetParent(&parent.GetTransform(), false);
  child.GetTransform().SetLocalPosition({0, 3, 1});
  auto& r = child.AddComponent<engine::MeshRenderer>();
  r.mesh = "cylinder";
  r.radius = 1.0f;
  r.height = 4.0f;
  // The parent's scale applies to the child's offset as well as to its shape: x = 10, y = 3, z = 1
  // x 2 = 2. The cylinder is 2 across and 4 high, and the scale of 2 on x and z makes it 4 by 4 by
  // 4.
  ExpectVec(r.WorldBounds().Center(), {10, 3, 2});
  ExpectVec(r.WorldBounds().Size(), {4, 4, 4});
}

TEST_F(MeshRendererTest, ATiltedBoxGrowsItsWorldBox) {
  engine::GameObject& go = engine::GameObject::Create("Tilted");
  // A quarter turn about z swaps the extents on x and y, so a box of 4 by 1 by 2 fills 1 by 4 by 2
  // in the world.
  go.GetTransform().SetRotation(engine::EulerToQuat({0, 0, 90}));
  auto& r = go.AddComponent<engine::MeshRenderer>();
  r.size = {4, 1, 2};
  ExpectVec(r.WorldBounds().Size(), {1, 4, 2});
}

// The fields are plain data with no setters, so the renderer has to compare them with what it last
// built whenever its mesh or bounds are asked for.
TEST_F(MeshRendererTest, ChangedFieldsRebuildTheMesh) {
  auto& r = engine::GameObject::Create("Ball").AddComponent<engine::MeshRenderer>();
  r.mesh = "sphere";
  r.radius = 1.0f;
  ExpectVec(r.WorldBounds().Size(), {2, 2, 2});
  r.radius = 3.0f;
  ExpectVec(r.WorldBounds().Size(), {6, 6, 6});
  r.mesh = "plane";
  r.size = {5, 1, 7};
  // A plane is flat and ignores the y of its size.
  ExpectVec(r.WorldBounds().Size(), {5, 0, 7});
}

TEST_F(MeshRendererTest, AnUnknownMeshDrawsNothingAndWarnsOnceWithTheNames) {
  auto& r = engine::GameObject::Create("Odd").AddComponent<engine::MeshRenderer>();
  r.mesh = "teapot";
  EXPECT_EQ(r.CurrentMesh(), nullptr);
  // The second call and the collecting below meet the same bad name again, yet the log may hold
  // just one warning, or a wrong name would fill it every frame.
  EXPECT_EQ(r.CurrentMesh(), nullptr);
  engine::DrawList list;
  r.CollectDrawItems({}, list);
  EXPECT_TRUE(list.empty());
  ASSERT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown mesh 'teapot'; use one of box, sphere"));
  ExpectVec(r.WorldBounds().Size(), {0, 0, 0});
}

TEST_F(MeshRendererTest, DrawItemsCarryColourShadingAndLayer) {
  engine::GameObject& go = engine::GameObject::Create("Glass");
  go.SetLayer(10);
  auto& r = go.AddComponent<engine::MeshRenderer>();
  // An alpha of 0.5 is enough to make the item transparent and to stop its shadow, with no other
  // field set for either.
  r.color = {0.2f, 0.4f, 0.6f, 0.5f};
  r.unlit = true;
  engine::DrawList list;
  r.CollectDrawItems({}, list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].shading, engine::Shading::Unlit);
  EXPECT_EQ(list[0].layer, 10);
  EXPECT_TRUE(list[0].Transparent());
  EXPECT_FALSE(list[0].castsShadow);  // mostly see-through things cast none
}

// What the sun's depth pass draws instead of a round shape: coarser than what is drawn,
// coarsest for the small, the same outline whatever segments the shape asks for, and sized
// like it by the same model matrix.
TEST_F(MeshRendererTest, RoundShapesCastThroughCoarseStandInsSharedBySizeClass) {
  // The lambda returns a value, so it checks with EXPECT_EQ: the ASSERT macros return without one
  // and would not compile here. The item is copied out because the list ends with the call.
  const auto itemOf = [](float radius, int segments) {
    auto& r = engine::GameObject::Create("Ball").AddComponent<engine::MeshRenderer>();
    r.mesh = "sphere";
    r.radius = radius;
    r.segments = segments;
    engine::DrawList list;
    r.CollectDrawItems({}, list);
    EXPECT_EQ(list.size(), 1u);
    return list.front();
  };
  const engine::DrawItem pebble = itemOf(0.3f, 24);
  const engine::DrawItem otherPebble = itemOf(0.4f, 16);
  const engine::DrawItem boulder = itemOf(2.0f, 24);
  ASSERT_NE(pebble.shadowMesh, nullptr);
  ASSERT_NE(boulder.shadowMesh, nullptr);
  EXPECT_EQ(pebble.shadowMesh, otherPebble.shadowMesh);
  EXPECT_NE(pebble.shadowMesh, boulder.shadowMesh);
  EXPECT_LT(pebble.shadowMesh->indices.size(), boulder.shadowMesh->indices.size());
  EXPECT_LT(boulder.shadowMesh->indices.size(), boulder.mesh->indices.size());
  // Widened to the circle's area, a coarse outline stays within a tenth of the circle's.
  for (const engine::DrawItem* item : {&pebble, &boulder})
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(item->shadowMesh->LocalBounds().Size()[axis], item->mesh->LocalBounds().Size()[axis], 0.2f)
          << "axis " << axis;
}

TEST_F(MeshRendererTest, TheFunnelsBoundsSpanItsHeightAndTopRadius) {
  engine::GameObject& go = engine::GameObject::Create("Tornado");
  go.GetTransform().SetPosition({1, 0, 2});
  auto& f = go.AddComponent<engine::FunnelRenderer>();
  f.bottomRadius = 0.5f;
  f.topRadius = 3.0f;
  f.height = 8.0f;
  // The funnel stands on its object's position, so a height of 8 puts the centre 4 above it. The
  // wider top sets the width, 2 x 3 = 6, and the bottom radius plays no part.
  ExpectVec(f.WorldBounds().Center(), {1, 4, 2}, 1e-3f);
  ExpectVec(f.WorldBounds().Size(), {6, 8, 6}, 1e-3f);
  f.topRadius = 5.0f;  // the catch radius grew
  ExpectVec(f.WorldBounds().Size(), {10, 8, 10}, 1e-3f);
  engine::DrawList list;
  f.CollectDrawItems({}, list);
  EXPECT_EQ(list.size(), 3u);
  for (const auto& item : list) EXPECT_TRUE(item.Transparent());
}

TEST_F(MeshRendererTest, SpriteBoundsHoldTheQuadWhicheverWayItTurns) {
  engine::GameObject& go = engine::GameObject::Create("Icon");
  go.GetTransform().SetPosition({0, 2, 0});
  auto& s = go.AddComponent<engine::SpriteRenderer>();
  s.size = {3, 4};
  // A billboard may turn any way, so its bounds are a cube with the quad's diagonal as edge: a 3
  // by 4 quad gives 5. Once it stops turning, the flat quad itself is enough.
  ExpectVec(s.WorldBounds().Size(), {5, 5, 5});
  s.billboard = false;
  ExpectVec(s.WorldBounds().Size(), {3, 4, 0});
}

TEST_F(MeshRendererTest, ADecalCoversItsBoxBelowAProjectorTurnedDown) {
  engine::GameObject& go = engine::GameObject::Create("Catch radius");
  go.GetTransform().SetPosition({0, 3, 0});
  // Turned 90 degrees about x, the projector's local z points down. The box is 6 long and its
  // pivot lies 3 along that axis, so it reaches from the projector at y = 3 down to y = -3, and 2
  // to each side on x and z.
  go.GetTransform().SetEulerAngles({90, 0, 0});
  auto& d = go.AddComponent<engine::DecalProjector>();
  d.size = {4, 4, 6};
  d.pivot = {0, 0, 3};
  EXPECT_TRUE(d.Covers({0, 0, 0}));
  EXPECT_TRUE(d.Covers({1.9f, -2.5f, 1.9f}));
  EXPECT_FALSE(d.Covers({2.1f, 0, 0}));
  EXPECT_FALSE(d.Covers({0, 3.5f, 0}));  // above the projector
}

TEST_F(MeshRendererTest, EveryRenderComponentLoadsFromAScene) {
  // The scene sets most fields to odd values on purpose, so a field that is not read from the file
  // does not pass for one that is. References are given by object id and resolved to transforms.
  Write("scenes/Look.scene.json", R"({"objects": [
    {"id": "target", "position": [0, 0, 5]},
    {"id": "cam", "tag": "MainCamera", "components": [
      {"type": "engine::Camera", "fields": {"fieldOfView": 35, "nearClipPlane": 1, "farClipPlane": 90,
        "backgroundColor": "#336699", "cullingMask": ["Default"]}},
      {"type": "engine::FollowCameraRig", "fields": {"follow": {"ref": "target"}, "lookAt": {"ref": "target"},
        "followOffset": [0, 10, -10], "positionDamping": 0.5, "rotationDamping": 0}}]},
    {"id": "sun", "rotation": [50, 30, 0], "components": [
      {"type": "engine::Light", "fields": {"intensity": 1.2, "shadows": false, "shadowStrength": 0.3}},
      {"type": "engine::RenderSettings", "fields": {"fogStart": 10, "fogEnd": 20, "tintedLayers": 1024}}]},
    {"id": "rock", "layer": 3, "components": [
      {"type": "engine::MeshRenderer", "fields": {"mesh": "ring", "radius": 2, "innerRadius": 1.5,
        "segments": 12, "color": [1, 0, 0, 0.5], "unlit": true, "castShadows": false}}]},
    {"id": "fx", "components": [
      {"type": "engine::FunnelRenderer", "fields": {"bottomRadius": 1, "topRadius": 4, "height": 6,
        "spinSpeed": 90, "shells": 2, "stripes": 3}},
      {"type": "engine::LineRenderer", "fields": {"positions": [[0, 0, 0], [1, 0, 0]], "width": 0.2, "loop": true}},
      {"type": "engine::SpriteRenderer", "fields": {"texture": "ui/dot.png", "size": [2, 1], "billboard": false}},
      {"type": "engine::DecalProjector", "fields": {"size": [3, 3, 1], "pivot": [0, 0, 0.5], "ringWidth": 0.2}}]}
  ]})");
  std::string error;
  ASSERT_TRUE(Engine().Service<engine::SceneManager>().LoadScene("scenes/Look.scene.json", &error)) << error;
  const auto* cam = engine::Camera::Main();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 35.0f);
  // A mask written as a list of layer names becomes bits: Default is layer 0, so the value is 1.
  // The tinted layers further down are written as a plain number instead, 1024, which is bit 10.
  EXPECT_EQ(cam->cullingMask.value, 1u);
  // The last two hex digits of #336699 are blue: 0x99 is 153, and 153 / 255 = 0.6.
  EXPECT_FLOAT_EQ(cam->backgroundColor.b, 0x99 / 255.0f);
  const auto* rig = cam->GetGameObject().GetComponent<engine::FollowCameraRig>();
  ASSERT_NE(rig, nullptr);
  ASSERT_NE(rig->Follow(), nullptr);
  // Both references name the same object, so they must resolve to the same transform.
  EXPECT_EQ(rig->Follow(), rig->LookAt());
  EXPECT_FALSE(engine::Light::Main()->shadows);
  EXPECT_EQ(engine::RenderSettings::Main()->tintedLayers.value, 1024u);
  // The scene holds one mesh renderer, so the first one found is the ring on the rock. The same
  // holds for the other component types looked up below.
  const auto* ring = engine::FindFirstObjectByType<engine::MeshRenderer>();
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->Layer(), 3);
  ExpectVec(ring->WorldBounds().Size(), {4, 0, 4});
  const auto* funnel = engine::FindFirstObjectByType<engine::FunnelRenderer>();
  ASSERT_NE(funnel, nullptr);
  EXPECT_EQ(funnel->shells, 2);
  const auto* line = engine::FindFirstObjectByType<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->PositionCount(), 2);
  EXPECT_TRUE(line->loop);
  EXPECT_EQ(engine::FindFirstObjectByType<engine::SpriteRenderer>()->texture, "ui/dot.png");
  EXPECT_FLOAT_EQ(engine::FindFirstObjectByType<engine::DecalProjector>()->ringWidth, 0.2f);

  // The rig takes its place on the first frame.
  Step();
  // The rig sits on the camera's own object, so moving the rig moves the camera: (0, 0, 5) + (0,
  // 10, -10) = (0, 10, -5). The damping of 0.5 does not hold it back on this frame.
  ExpectVec(cam->GetTransform().Position(), {0, 10, -5});
}

TEST_F(MeshRendererTest, AWrongFieldKindInARenderComponentRefusesTheScene) {
  Write("scenes/Bad.scene.json", R"({"objects": [{"id": "x", "components": [
      {"type": "engine::MeshRenderer", "fields": {"radius": "big"}}]}]})");
  std::string error;
  EXPECT_FALSE(Engine().Service<engine::SceneManager>().LoadScene("scenes/Bad.scene.json", &error));
  // The message must name the field, so that whoever wrote the scene can find the mistake.
  EXPECT_NE(error.find("radius"), std::string::npos) << error;
}

}  // namespace
