// RenderPipeline: the scene drawn at a smaller size under a pixel cap and scaled up into
// the full-size frame, the same picture but for softer edges; without a cap, or under one
// it does not exceed, the scene is drawn at the frame's own size.
#include "engine/render/RenderPipeline.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Gl.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "support/GlFixture.h"

namespace {

constexpr glm::ivec2 kSize{120, 80};

TEST(RenderPipelineScene, ASceneOverTheCapIsDrawnSmallerInTheScreensShape) {
  const struct {
    long long cap;
    glm::ivec2 frame, scene;
  } cases[] = {
      {0, {1170, 2532}, {1170, 2532}},         // no cap
      {4'000'000, {1170, 2532}, {1170, 2532}},  // under it
      {329'160, {1170, 2532}, {390, 844}},      // a ninth: a third a side
      {100, {0, -5}, {1, 1}},                   // nothing to draw is still one pixel
  };
  for (const auto& c : cases) {
    engine::RenderPipeline pipeline;
    pipeline.SetScenePixelCap(c.cap);
    const glm::ivec2 scene = pipeline.SceneSize(c.frame);
    EXPECT_NEAR(scene.x, c.scene.x, 1) << c.cap;
    EXPECT_NEAR(scene.y, c.scene.y, 1) << c.cap;
    if (c.cap > 0) {
      EXPECT_LE(static_cast<long long>(scene.x) * scene.y, std::max(c.cap, 1LL));
    }
  }
}

class RenderPipelineTest : public testing_support::GlTest {
 protected:
  RenderPipelineTest() : GlTest(kSize) {}

  engine::Image Frame(long long cap) {
    auto& pipeline = Engine().Service<engine::RenderPipeline>();
    pipeline.SetScenePixelCap(cap);
    Engine().Step(1.0f / 60.0f);
    EXPECT_TRUE(pipeline.HasFrame());
    return pipeline.ReadFrame();
  }
};

TEST_F(RenderPipelineTest, ACappedSceneIsScaledUpToTheFullFrame) {
  engine::GameObject& camera = engine::GameObject::Create("Camera");
  camera.GetTransform().SetPosition({0, 0, -10});
  camera.AddComponent<engine::Camera>().backgroundColor = {0, 0, 1, 1};
  auto& box = engine::GameObject::Create("Box").AddComponent<engine::MeshRenderer>();
  box.size = {4, 4, 4};
  box.color = {1, 0, 0, 1};
  box.unlit = true;
  const engine::Image full = Frame(0);
  const engine::Image capped = Frame(kSize.x * kSize.y / 4);
  ASSERT_EQ(capped.size, kSize) << "the frame keeps its size";
  int red = 0, redCapped = 0;
  for (int y = 0; y < kSize.y; ++y)
    for (int x = 0; x < kSize.x; ++x) {
      red += At(full, x, y).r > 128 ? 1 : 0;
      redCapped += At(capped, x, y).r > 128 ? 1 : 0;
    }
  EXPECT_GT(red, 200);
  EXPECT_NEAR(redCapped, red, red / 10) << "the box where it was, as large";
  EXPECT_GT(Centre(capped).r, 240);
  EXPECT_GT(At(capped, 0, 0).b, 240);
}

// The UI turns off what the world needs (depth, culling) and turns on blending; whatever
// the world left switched is found so again after it, and depth writes are on, as the
// world's next frame expects them.
TEST_F(RenderPipelineTest, TheUiPutsBackTheSwitchesItTurnsAndLeavesDepthWritesOn) {
  engine::GameObject& canvas = engine::GameObject::Create("Canvas");
  canvas.AddComponent<engine::ui::CanvasScaler>();
  canvas.AddComponent<engine::ui::Canvas>();
  engine::GameObject& panel = engine::GameObject::Create("Panel");
  panel.GetTransform().SetParent(&canvas.GetTransform(), false);
  engine::ui::RectTransform::Ensure(panel).SetSizeDelta({200, 200});
  panel.AddComponent<engine::ui::Image>();
  auto& ui = Engine().Service<engine::ui::UiRenderer>();
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "switched on before" : "switched off before");
    for (const GLenum cap : {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND, GL_SCISSOR_TEST}) on ? glEnable(cap) : glDisable(cap);
    glDepthMask(GL_FALSE);
    ASSERT_TRUE(ui.RenderFrame(kSize));
    ASSERT_FALSE(ui.LastBatch().Empty()) << "the panel was drawn";
    for (const GLenum cap : {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND, GL_SCISSOR_TEST})
      EXPECT_EQ(glIsEnabled(cap), on ? GL_TRUE : GL_FALSE) << cap;
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_EQ(depthWrites, GL_TRUE);
  }
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace
