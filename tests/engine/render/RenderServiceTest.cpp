#include "engine/render/RenderService.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DecalProjector.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderPipeline.h"
#include "engine/core/Log.h"
#include "support/GlFixture.h"

namespace {

constexpr glm::ivec2 kSize{64, 48};

using testing_support::Rgb;

class RenderServiceTest : public testing_support::GlTest {
 protected:
  RenderServiceTest() : GlTest(kSize) {}

  engine::Camera& MakeCamera() {
    engine::GameObject& go = engine::GameObject::Create("Camera");
    go.GetTransform().SetPosition({0, 0, -10});
    auto& cam = go.AddComponent<engine::Camera>();
    cam.backgroundColor = {0, 0, 1, 1};
    return cam;
  }
  engine::MeshRenderer& MakeBox(const engine::Color& color, int layer = 0) {
    engine::GameObject& go = engine::GameObject::Create("Box");
    go.SetLayer(layer);
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.size = {4, 4, 4};
    r.color = color;
    r.unlit = true;
    return r;
  }
};

// Four projectors, each filling a disc of its own colour on lit ground seen from above:
// every one lands in its own box, none in another's, and the ground between stays bare.
TEST_F(RenderServiceTest, EachOfFourDecalsPaintsItsOwnDiscOnTheGround) {
  engine::GameObject& cam = engine::GameObject::Create("Camera");
  cam.GetTransform().SetPosition({0, 12, 0});
  cam.GetTransform().SetEulerAngles({90, 0, 0});
  cam.AddComponent<engine::Camera>().backgroundColor = {0, 0, 0, 1};
  auto& ground = engine::GameObject::Create("Ground").AddComponent<engine::MeshRenderer>();
  ground.size = {12, 0.2f, 12};
  ground.color = {0.5f, 0.5f, 0.5f, 1};
  ground.GetTransform().SetPosition({0, -0.1f, 0});
  const engine::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
  const glm::vec3 places[] = {{-2.5f, 0, -2.5f}, {2.5f, 0, -2.5f}, {-2.5f, 0, 2.5f}, {2.5f, 0, 2.5f}};
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& go = engine::GameObject::Create("Decal");
    go.GetTransform().SetPosition(places[i] + glm::vec3(0, 3, 0));
    go.GetTransform().SetEulerAngles({90, 0, 0});
    auto& d = go.AddComponent<engine::DecalProjector>();
    d.size = {3, 3, 6};
    d.pivot = {0, 0, 3};
    d.color = colours[i];
    d.ringWidth = 1.0f;
  }
  const engine::Image image = Draw();
  EXPECT_EQ(Renderer().LastFrame().decals, 4);
  int counts[5] = {};  // per decal colour, then the bare ground
  for (int y = 0; y < kSize.y; ++y)
    for (int x = 0; x < kSize.x; ++x) {
      const Rgb p = At(image, x, y);
      const bool r = p.r > 200, g = p.g > 200, b = p.b > 200;
      if (r && !g && !b) ++counts[0];
      else if (!r && g && !b) ++counts[1];
      else if (!r && !g && b) ++counts[2];
      else if (r && g && !b) ++counts[3];
      else if (std::abs(p.r - p.g) < 10 && std::abs(p.g - p.b) < 10 && p.r > 20) ++counts[4];
    }
  for (int i = 0; i < 4; ++i) EXPECT_GT(counts[i], 40) << "decal " << i;
  for (int i = 1; i < 4; ++i) EXPECT_NEAR(counts[i], counts[0], counts[0] / 4) << "decal " << i << " as large as the first";
  EXPECT_GT(counts[4], counts[0]) << "bare ground around the discs";
}

TEST_F(RenderServiceTest, AnUnlitBoxInFrontOfTheCameraFillsTheMiddle) {
  MakeCamera();
  MakeBox({1, 0, 0, 1});
  const engine::Image image = Draw();
  ASSERT_EQ(image.size, kSize);
  const Rgb centre = Centre(image);
  EXPECT_GT(centre.r, 240);
  EXPECT_LT(centre.b, 15);
  const Rgb corner = At(image, 0, 0);
  EXPECT_GT(corner.b, 240);  // the background
  EXPECT_LT(corner.r, 15);
  EXPECT_EQ(Engine().Service<engine::RenderService>().LastFrame().drawn, 1);
}

TEST_F(RenderServiceTest, TheCullingMaskLeavesOtherLayersOut) {
  engine::Camera& cam = MakeCamera();
  MakeBox({1, 0, 0, 1}, 5);
  cam.cullingMask = engine::LayerMask::Of(0);
  const engine::Image image = Draw();
  EXPECT_GT(Centre(image).b, 240);
  EXPECT_EQ(Engine().Service<engine::RenderService>().LastFrame().culledByLayer, 1);
}

TEST_F(RenderServiceTest, WhatLiesOutsideTheViewIsNotDrawnAndLeavesThePictureAsItWas) {
  MakeCamera();
  MakeBox({1, 0, 0, 1});
  const engine::Image alone = Draw();
  for (const float x : {-40.0f, 40.0f}) MakeBox({0, 1, 0, 1}).GetTransform().SetPosition({x, 0, 0});
  MakeBox({0, 1, 0, 1}).GetTransform().SetPosition({0, 0, -30});  // behind the camera
  const engine::Image withOthers = Draw();
  const auto& frame = Engine().Service<engine::RenderService>().LastFrame();
  EXPECT_EQ(frame.drawn, 1);
  EXPECT_EQ(frame.culledByView, 3);
  EXPECT_EQ(withOthers.rgba, alone.rgba);
}

TEST_F(RenderServiceTest, TranslucentItemsBlendOverWhatIsBehind) {
  MakeCamera();
  MakeBox({1, 0, 0, 0.5f});
  const Rgb centre = Centre(Draw());
  EXPECT_NEAR(centre.r, 128, 20);
  EXPECT_NEAR(centre.b, 128, 20);
  EXPECT_EQ(Engine().Service<engine::RenderService>().LastFrame().transparent, 1);
}

TEST_F(RenderServiceTest, TheSunLightsFacesTurnedToItMoreThanTheOthers) {
  engine::Camera& cam = MakeCamera();
  cam.GetTransform().SetPosition({0, 8, -8});
  cam.GetTransform().SetEulerAngles({45, 0, 0});
  auto& box = MakeBox({0.8f, 0.8f, 0.8f, 1});
  box.unlit = false;
  engine::GameObject& sun = engine::GameObject::Create("Sun");
  sun.GetTransform().SetEulerAngles({90, 0, 0});  // straight down
  sun.AddComponent<engine::Light>().shadows = false;
  const engine::Image image = Draw();
  // The top face is in the upper half of the picture, the front face below it.
  int top = 0;
  int front = 0;
  for (int y = 0; y < kSize.y; ++y) {
    const Rgb c = At(image, kSize.x / 2, y);
    if (c.b > 200 && c.r < 50) continue;  // background
    (y < kSize.y / 2 ? top : front) = std::max(y < kSize.y / 2 ? top : front, c.r);
  }
  EXPECT_GT(top, front + 30);
}

TEST_F(RenderServiceTest, BoxesOfOneShapeGoOutAsOneDrawEachInItsOwnColour) {
  engine::Camera& cam = MakeCamera();
  cam.GetTransform().SetPosition({0, 0, -40});
  const engine::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    auto& box = MakeBox(colours[i]);
    box.size = {6, 6, 6};
    box.GetTransform().SetPosition({static_cast<float>(i - 1) * 8.0f, 0, 0});
  }
  const engine::Image image = Draw();
  const auto& stats = Engine().Service<engine::RenderService>().LastFrame();
  EXPECT_EQ(stats.drawn, 3);
  EXPECT_EQ(stats.drawCalls, stats.shadows ? 2 : 1) << "one instanced draw a pass";
  EXPECT_EQ(stats.triangles, 36);
  // Left to right on screen: the camera looks along +z, so -x is on the left.
  const Rgb left = At(image, kSize.x / 2 - 10, kSize.y / 2);
  const Rgb middle = Centre(image);
  const Rgb right = At(image, kSize.x / 2 + 10, kSize.y / 2);
  EXPECT_GT(left.r, 200);
  EXPECT_LT(left.g, 40);
  EXPECT_GT(middle.g, 200);
  EXPECT_LT(middle.r, 40);
  EXPECT_GT(right.r, 200);
  EXPECT_GT(right.g, 200);
}

// The render phase draws the frame without anyone asking for the scene renderer first, and
// the window's framebuffer gets exactly the picture a screenshot reads.
TEST_F(RenderServiceTest, TheRenderPhaseDrawsIntoTheTargetTheWindowShows) {
  MakeCamera();
  MakeBox({1, 0, 0, 1});
  auto& pipeline = Engine().Service<engine::RenderPipeline>();
  Engine().Step(1.0f / 60.0f);
  ASSERT_TRUE(pipeline.HasFrame());
  const engine::Image frame = pipeline.ReadFrame();
  ASSERT_EQ(frame.size, kSize);
  EXPECT_GT(Centre(frame).r, 240);
  EXPECT_GT(At(frame, 0, 0).b, 240);
  pipeline.PresentToWindowFramebuffer(kSize);
  const engine::Image window = engine::Screenshot::ReadFramebuffer(kSize);
  EXPECT_EQ(window.rgba, frame.rgba);
}

TEST(RenderServiceWithoutGl, DrawsNothingWithoutAContext) {
  if (engine::RenderService::HasGlContext()) GTEST_SKIP() << "a GL context is current on this thread";
  engine::Engine e;
  EXPECT_FALSE(e.Service<engine::RenderService>().RenderFrame({8, 8}));
  e.Step(1.0f / 60.0f);  // the render phase must not touch GL either
}

}  // namespace

namespace {

constexpr glm::ivec2 kSceneSize{160, 120};

// A little island seen from above at a slant, under a sun with shadows: static ground and
// props turned, scaled unevenly, mirrored and nested, lit and unlit, beside a box that moves.
class StaticBatchingTest : public testing_support::GlTest {
 protected:
  StaticBatchingTest() : GlTest(kSceneSize) {}

  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    engine::GameObject& camera = engine::GameObject::Create("Camera");
    camera.GetTransform().SetPosition({0, 14, -18});
    camera.GetTransform().SetEulerAngles({38, 0, 0});
    camera.AddComponent<engine::Camera>().backgroundColor = {0.2f, 0.4f, 0.8f, 1};
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({50, -35, 0});
    sun.AddComponent<engine::Light>().shadows = true;

    island_ = &engine::GameObject::Create("Island");
    island_->SetStatic(true);
    Part("Ground", "plane", {30, 1, 30}, {0.9f, 0.8f, 0.5f, 1}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    Part("Hut", "box", {2, 2, 2}, {0.8f, 0.3f, 0.2f, 1}, {-4, 1, 2}, {0, 30, 0}, {2, 1, 0.5f});
    rock_ = &Part("Rock", "sphere", {1, 1, 1}, {0.5f, 0.5f, 0.55f, 1}, {3, 0.5f, -1}, {10, 70, 0}, {1.5f, 1, 1});
    Part("Mirrored", "cone", {1, 1, 1}, {0.2f, 0.7f, 0.3f, 1}, {0, 1, 4}, {0, 15, 0}, {-1, 2, 1});
    Part("Glow", "box", {1, 1, 1}, {1, 1, 0.3f, 1}, {5, 0.5f, 4}, {0, 0, 0}, {1, 1, 1}).unlit = true;
    engine::MeshRenderer& trunk = Part("Trunk", "cylinder", {1, 1, 1}, {0.5f, 0.3f, 0.1f, 1}, {-2, 1.5f, -3},
                                       {0, 0, 10}, {1, 1, 1});
    trunk.height = 3;
    trunk.radius = 0.3f;
    engine::MeshRenderer& leaf = Part("Leaf", "box", {2, 0.2f, 0.8f}, {0.2f, 0.8f, 0.2f, 1}, {0, 0, 0},
                                      {0, 0, 25}, {1, 1, 1});
    leaf.GetTransform().SetParent(&trunk.GetTransform(), false);
    leaf.GetTransform().SetLocalPosition({0.8f, 1.5f, 0});

    engine::GameObject& mover = engine::GameObject::Create("Mover");
    mover.GetTransform().SetPosition({1, 1, 0});
    auto& box = mover.AddComponent<engine::MeshRenderer>();
    box.size = {2, 2, 2};
    box.color = {0.8f, 0.3f, 0.2f, 1};
    mover_ = &box;
  }

  engine::MeshRenderer& Part(const std::string& name, const std::string& mesh, glm::vec3 size, engine::Color color,
                             glm::vec3 position, glm::vec3 euler, glm::vec3 scale) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.GetTransform().SetParent(&island_->GetTransform(), false);
    go.GetTransform().SetLocalPosition(position);
    go.GetTransform().SetLocalEulerAngles(euler);
    go.GetTransform().SetLocalScale(scale);
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.size = size;
    r.color = color;
    return r;
  }

  engine::Image DrawWith(bool batching) {
    Renderer().SetStaticBatching(batching);
    return Draw();
  }

  // Pixels whose channels differ by more than `tolerance`.
  static int Differing(const engine::Image& a, const engine::Image& b, int tolerance) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
      int d = 0;
      for (std::size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
      n += d > tolerance ? 1 : 0;
    }
    return n;
  }

  engine::GameObject* island_ = nullptr;
  engine::MeshRenderer* rock_ = nullptr;
  engine::MeshRenderer* mover_ = nullptr;
};

// Merged or drawn one by one, the picture is the same but for rounding on a few edge
// pixels: world positions are worked out on the CPU for one and on the GPU for the other.
TEST_F(StaticBatchingTest, MergedStaticMeshesDrawTheSamePictureInFewerDraws) {
  const engine::Image separate = DrawWith(false);
  const auto unmerged = Renderer().LastFrame();
  const engine::Image merged = DrawWith(true);
  const auto stats = Renderer().LastFrame();
  ASSERT_EQ(merged.size, separate.size);
  const int pixels = kSceneSize.x * kSceneSize.y;
  EXPECT_LT(Differing(merged, separate, 6), pixels / 200) << "at most half a percent of the pixels";
  EXPECT_EQ(Differing(merged, separate, 60), 0) << "no part is missing, moved or recoloured";
  EXPECT_EQ(unmerged.staticMeshes, 0);
  EXPECT_EQ(stats.staticMeshes, 2) << "the lit parts, two-sided ground included, and the unlit part";
  EXPECT_TRUE(stats.shadows);
  EXPECT_LT(stats.drawCalls, unmerged.drawCalls);
  // Two merged meshes and the moving box in the colour pass; in the shadow pass the small
  // casters among them go together.
  EXPECT_EQ(stats.drawCalls, 5);
  EXPECT_EQ(stats.triangles, unmerged.triangles + 2) << "the two-sided ground's back, as a face of its own";
}

TEST_F(StaticBatchingTest, AStaticObjectThatMovesAfterAllIsMergedAgainWhereItIsNow) {
  DrawWith(true);
  DrawWith(true);
  EXPECT_EQ(Renderer().LastFrame().staticMerged, 0) << "an unchanged scene is not merged again";
  rock_->GetTransform().SetPosition({-6, 0.5f, -2});
  const engine::Image moved = DrawWith(true);
  EXPECT_EQ(Renderer().LastFrame().staticMerged, 1) << "only the lit parts' mesh";
  EXPECT_EQ(Differing(moved, DrawWith(false), 60), 0);
  rock_->GetGameObject().SetActive(false);
  const engine::Image hidden = DrawWith(true);
  EXPECT_EQ(Differing(hidden, DrawWith(false), 60), 0) << "a part switched off leaves the merged mesh";
}

// Faded, a part of the merged island or a thing that moves is drawn see-through where it
// stands and nowhere else, and its shadow stays on the ground; the merged mesh is neither
// merged again nor split: the faded part costs one draw of its own. Back at full opacity
// the picture is the one before.
TEST_F(StaticBatchingTest, AFadedRendererIsDrawnSeeThroughAndKeepsItsShadow) {
  struct Case {
    const char* name;
    engine::MeshRenderer* renderer;
    int extraDraws;  // the merged part's own draw; a moving one is drawn apart anyway
  };
  for (const Case& c : {Case{"static rock", rock_, 1}, Case{"moving box", mover_, 0}}) {
    SCOPED_TRACE(c.name);
    c.renderer->GetGameObject().SetActive(false);
    const engine::Image gone = DrawWith(true);
    c.renderer->GetGameObject().SetActive(true);
    const engine::Image opaque = DrawWith(true);
    const auto before = Renderer().LastFrame();
    c.renderer->SetFade(0.3f);
    const engine::Image faded = DrawWith(true);
    const auto stats = Renderer().LastFrame();
    EXPECT_EQ(stats.staticMerged, 0) << "fading merges nothing again";
    EXPECT_EQ(stats.staticMeshes, before.staticMeshes);
    EXPECT_EQ(stats.transparent, 1);
    EXPECT_EQ(stats.drawCalls, before.drawCalls + c.extraDraws);
    int seeThrough = 0, elsewhere = 0, shadowKept = 0;
    for (int y = 0; y < kSceneSize.y; ++y)
      for (int x = 0; x < kSceneSize.x; ++x) {
        const auto differs = [&](const engine::Image& a) {
          const Rgb p = At(a, x, y), q = At(opaque, x, y);
          return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 12;
        };
        const bool fadedHere = differs(faded);
        const bool goneHere = differs(gone);
        seeThrough += fadedHere ? 1 : 0;
        elsewhere += fadedHere && !goneHere ? 1 : 0;
        shadowKept += goneHere && !fadedHere ? 1 : 0;
      }
    EXPECT_GT(seeThrough, 20) << "what is behind shows through";
    EXPECT_EQ(elsewhere, 0) << "nothing but the faded thing changes";
    EXPECT_GT(shadowKept, 10) << "its shadow is still on the ground";
    c.renderer->SetFade(1.0f);
    const engine::Image back = DrawWith(true);
    EXPECT_EQ(Renderer().LastFrame().transparent, 0);
    EXPECT_EQ(Renderer().LastFrame().staticMerged, 0);
    EXPECT_EQ(Differing(back, opaque, 0), 0) << "back in its mesh as it was";
  }
}

// The variants a scene can ask for are built and drawn before its first picture, hidden
// objects included, so the first translucent or unlit thing to appear costs no build.
TEST_F(StaticBatchingTest, VariantsForHiddenObjectsAreBuiltBeforeTheFirstFrame) {
  engine::GameObject& hidden = engine::GameObject::Create("Bubble");
  hidden.GetTransform().SetPosition({0, 2, 0});
  auto& bubble = hidden.AddComponent<engine::MeshRenderer>();
  bubble.mesh = "sphere";
  bubble.color = {0.3f, 0.9f, 1, 0.5f};
  bubble.receiveShadows = false;
  hidden.SetActive(false);
  DrawWith(true);
  EXPECT_GT(Renderer().LastFrame().programsWarmed, 2);
  EXPECT_EQ(Renderer().LastFrame().programsBuilt, 0);
  hidden.SetActive(true);
  DrawWith(true);
  EXPECT_EQ(Renderer().LastFrame().transparent, 1);
  EXPECT_EQ(Renderer().LastFrame().programsBuilt, 0) << "the bubble's variant was ready";
  EXPECT_EQ(Renderer().ProgramsBuiltInPlay(), 0);
}

// An emitter draws nothing until its first burst, which comes in the middle of play.
TEST_F(StaticBatchingTest, AnIdleEmittersProgramsAreReadyForItsFirstBurst) {
  for (const bool flakes : {false, true}) {
    engine::GameObject& go = engine::GameObject::Create(flakes ? "Confetti" : "Sparkle");
    auto& emitter = go.AddComponent<engine::ParticleEmitter>();
    emitter.flakes = flakes;
    emitter.gravity = 0.0f;
  }
  DrawWith(true);
  EXPECT_EQ(Renderer().LastFrame().transparent, 0);
  for (engine::ParticleEmitter* e : engine::FindObjectsByType<engine::ParticleEmitter>()) e->Emit({0, 2, 0});
  DrawWith(true);
  EXPECT_GT(Renderer().LastFrame().transparent, 0);
  EXPECT_EQ(Renderer().ProgramsBuiltInPlay(), 0) << "both kinds of particle were ready";
}

TEST_F(StaticBatchingTest, LinkedProgramsAreTakenFromTheCacheByTheNextContextOrBuiltWhenRefused) {
  // Outside the fixture's assets root, which goes with the fresh start below.
  const std::filesystem::path cache = Root().string() + "-shader-cache";
  struct Cleanup {
    std::filesystem::path dir;
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } cleanup{cache};
  Renderer().SetProgramCacheDir(cache);
  const engine::Image first = DrawWith(true);
  const int built = Renderer().ProgramsBuilt();
  ASSERT_GT(built, 0);
  if (!std::filesystem::exists(cache)) GTEST_SKIP() << "the driver offers no program binaries";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(cache)) {
    ++files;
    // The first is damaged: the driver refuses it and the program is compiled again.
    if (files == 1) std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << "GALEPRG1 not a program";
  }
  EXPECT_EQ(files, built);
  // A fresh context, as a new process would have.
  CloseWindow();
  TearDown();
  SetUp();
  Renderer().SetProgramCacheDir(cache);
  engine::LogCapture log;
  const engine::Image again = DrawWith(true);
  EXPECT_EQ(Renderer().ProgramsFromCache(), built - 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "refused")) << "the damaged binary is said, not hidden";
  EXPECT_EQ(Differing(first, again, 0), 0);
}

TEST_F(StaticBatchingTest, GlObjectsOutlivingTheirContextAreLetGoWithoutGlCalls) {
  DrawWith(true);
  // The engine and its renderers, with their programs, meshes and buffers, outlive the
  // window: deleting them then would call GL without a context.
  CloseWindow();
  EXPECT_FALSE(engine::RenderService::HasGlContext());
  EXPECT_FALSE(Renderer().RenderFrame(kSceneSize));
}

}  // namespace

namespace {

constexpr float kOutOfViewZ = -7.0f;

class ShadowReceiverTest : public testing_support::GlTest, public testing::WithParamInterface<bool> {
 protected:
  ShadowReceiverTest() : GlTest({64, 64}) {}

  // A camera 20 m up looking straight down on a sandy plane, the sun 45° off the vertical.
  engine::MeshRenderer& MakeGroundUnderSlantedSun() {
    engine::GameObject& camera = engine::GameObject::Create("Camera");
    camera.GetTransform().SetPosition({0, 20, 0});
    camera.GetTransform().SetEulerAngles({90, 0, 0});
    camera.AddComponent<engine::Camera>();
    engine::GameObject& sun = engine::GameObject::Create("Sun");
    sun.GetTransform().SetEulerAngles({45, 0, 0});
    sun.AddComponent<engine::Light>().shadows = true;
    auto& ground = engine::GameObject::Create("Ground").AddComponent<engine::MeshRenderer>();
    ground.mesh = "plane";
    ground.size = {40, 1, 40};
    ground.color = {0.9f, 0.8f, 0.5f, 1};
    return ground;
  }
};

// A slab over a plane, the sun at a slant so the shadow falls beside it: the plane is
// darker there only when it receives shadows; one that does not is drawn by a variant
// without the shadow lookup.
TEST_P(ShadowReceiverTest, OnlyReceiversAreDarkenedUnderACaster) {
  const bool receives = GetParam();
  MakeGroundUnderSlantedSun().receiveShadows = receives;
  engine::GameObject& caster = engine::GameObject::Create("Caster");
  caster.GetTransform().SetPosition({0, 4, 0});
  auto& slab = caster.AddComponent<engine::MeshRenderer>();
  slab.size = {3, 0.2f, 3};
  slab.color = {1, 0, 0, 1};
  slab.unlit = true;
  const engine::Image image = Draw();
  caster.SetActive(false);
  const engine::Image open = Draw();
  int darkened = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const testing_support::Rgb c = At(image, x, y);
      if (c.r > c.g + 60) continue;  // the slab and its blended edge
      darkened += At(open, x, y).g - c.g > 20 ? 1 : 0;
    }
  if (receives) EXPECT_GT(darkened, 40) << "the slab's shadow on the ground";
  else EXPECT_EQ(darkened, 0);
}

// Two halves of the ground, one taking shadows and one not, under one slab's shadow: of one
// mesh, they go out in one draw whichever takes shadows, and only the one that does is
// darkened.
TEST_F(ShadowReceiverTest, ReceiversAndOthersOfOneMeshShareADrawAndOnlyReceiversAreDarkened) {
  MakeGroundUnderSlantedSun().GetGameObject().SetActive(false);
  engine::MeshRenderer* halves[2];
  for (int i = 0; i < 2; ++i) {
    engine::GameObject& half = engine::GameObject::Create(i == 0 ? "Left" : "Right");
    half.GetTransform().SetPosition({i == 0 ? -10.0f : 10.0f, 0, 0});
    halves[i] = &half.AddComponent<engine::MeshRenderer>();
    halves[i]->mesh = "plane";
    halves[i]->size = {20, 1, 40};
    // Told apart in the picture by their colour.
    halves[i]->color = i == 0 ? engine::Color{0.9f, 0.8f, 0.5f, 1} : engine::Color{0.5f, 0.8f, 0.9f, 1};
    halves[i]->castShadows = false;
  }
  engine::GameObject& caster = engine::GameObject::Create("Caster");
  caster.GetTransform().SetPosition({0, 4, 0});
  auto& slab = caster.AddComponent<engine::MeshRenderer>();
  slab.size = {12, 0.2f, 3};
  slab.color = {1, 0, 0, 1};
  slab.unlit = true;
  Draw();
  const int bothReceive = Engine().Service<engine::RenderService>().LastFrame().drawCalls;
  halves[1]->receiveShadows = false;
  const engine::Image image = Draw();
  EXPECT_EQ(Engine().Service<engine::RenderService>().LastFrame().drawCalls, bothReceive);
  caster.SetActive(false);
  const engine::Image open = Draw();
  int darkened[2] = {0, 0};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const testing_support::Rgb c = At(image, x, y);
      if (c.r > c.g + 60) continue;  // the slab and its blended edge
      const testing_support::Rgb lit = At(open, x, y);
      darkened[lit.r > lit.b ? 0 : 1] += lit.g - c.g > 20 ? 1 : 0;
    }
  EXPECT_GT(darkened[0], 20) << "the slab's shadow on the half that takes shadows";
  EXPECT_EQ(darkened[1], 0) << "none on the other";
}

// The camera looks straight down; the slab hangs out of its view, between it and the sun,
// so only its shadow lies in the picture. Left out of the colour pass, it must still be
// drawn into the sun's depth map.
TEST_F(ShadowReceiverTest, ACasterOutOfViewStillThrowsItsShadowIntoIt) {
  MakeGroundUnderSlantedSun();
  engine::GameObject& caster = engine::GameObject::Create("Caster");
  caster.GetTransform().SetPosition({0, 10, kOutOfViewZ});
  auto& slab = caster.AddComponent<engine::MeshRenderer>();
  slab.size = {3, 0.2f, 3};
  slab.color = {1, 0, 0, 1};
  const engine::Image image = Draw();
  EXPECT_EQ(Engine().Service<engine::RenderService>().LastFrame().culledByView, 1);
  caster.SetActive(false);
  const engine::Image open = Draw();
  int darkened = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      EXPECT_FALSE(At(image, x, y).r > At(image, x, y).g + 60) << "the slab itself is out of view";
      darkened += At(open, x, y).g - At(image, x, y).g > 20 ? 1 : 0;
    }
  EXPECT_GT(darkened, 40) << "the slab's shadow on the ground";
}

// Small moving things by the dozen, of three meshes, turned and scaled each its own way:
// their shadows on the ground are the same whether they go into the sun's map as one draw
// of their triangles in the world or as an instanced draw per mesh.
TEST_F(ShadowReceiverTest, SmallCastersThrowTheSameShadowsInOneDraw) {
  MakeGroundUnderSlantedSun();
  const char* const meshes[] = {"cube", "sphere", "cylinder"};
  std::vector<engine::GameObject*> pieces;
  for (int i = 0; i < 24; ++i) {
    engine::GameObject& go = engine::GameObject::Create("Piece");
    pieces.push_back(&go);
    go.GetTransform().SetPosition({-9.0f + 3.0f * static_cast<float>(i % 7), 2.0f + 0.3f * static_cast<float>(i % 3),
                                   -8.0f + 3.0f * static_cast<float>(i / 7)});
    go.GetTransform().SetEulerAngles({15.0f * static_cast<float>(i), 40.0f * static_cast<float>(i), 0});
    go.GetTransform().SetLocalScale(glm::vec3(0.6f + 0.1f * static_cast<float>(i % 4)));
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = meshes[i % 3];
    r.color = {0.2f, 0.6f, 0.9f, 1};
  }
  auto& renderer = Engine().Service<engine::RenderService>();
  renderer.SetMergedSmallCasters(false);
  const engine::Image instanced = Draw();
  const auto apart = renderer.LastFrame();
  renderer.SetMergedSmallCasters(true);
  const engine::Image merged = Draw();
  const auto together = renderer.LastFrame();
  EXPECT_EQ(together.shadowTriangles, apart.shadowTriangles);
  EXPECT_EQ(apart.drawCalls - together.drawCalls, 2) << "three meshes' casters in one draw";
  for (engine::GameObject* piece : pieces) piece->SetActive(false);
  const engine::Image open = Draw();
  int differing = 0, shaded = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const Rgb a = At(instanced, x, y), b = At(merged, x, y), sand = At(open, x, y);
      differing += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 24 ? 1 : 0;
      shaded += a.r > a.b + 30 && sand.g - a.g > 20 ? 1 : 0;  // sand, darkened
    }
  EXPECT_GT(shaded, 100) << "the pieces throw shadows at all";
  EXPECT_LE(differing, 8) << "rounding on a few edge pixels at most";
}

INSTANTIATE_TEST_SUITE_P(Receivers, ShadowReceiverTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "Receives" : "DoesNot"; });

}  // namespace
