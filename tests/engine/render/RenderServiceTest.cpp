#include "engine/render/RenderService.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderPipeline.h"
#include "engine/core/Log.h"

namespace {

constexpr glm::ivec2 kSize{64, 48};

struct Rgb {
  int r, g, b;
};

// Its own fixture: the window (and its GL context) must outlive the engine's renderer.
class RenderServiceTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetConsole(false);
    engine::Window::UseOffscreenDriverWithoutDisplay();
    engine::WindowOptions options;
    options.size = kSize;
    options.visible = false;
    options.vsync = false;
    std::string error;
    window_ = engine::Window::Open(options, &error);
    if (window_ == nullptr) GTEST_SKIP() << "no OpenGL context through SDL's offscreen driver: " << error;
    target_ = engine::OffscreenTarget::Create(kSize);
    if (target_ == nullptr) GTEST_SKIP() << "the GL implementation refuses an offscreen framebuffer";
    engine::Screen::SetSizeForPlatform(kSize);
    engine_ = std::make_unique<engine::Engine>();
  }
  void TearDown() override {
    engine_.reset();
    target_.reset();
    window_.reset();
    engine::Screen::SetSizeForPlatform({engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight});
    engine::Log::SetConsole(true);
  }
  engine::Engine& Engine() { return *engine_; }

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
  engine::Image Draw() {
    target_->Bind();
    EXPECT_TRUE(Engine().Service<engine::RenderService>().RenderFrame(kSize));
    return target_->Read();
  }
  static Rgb At(const engine::Image& image, int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.size.x) + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
  }
  static Rgb Centre(const engine::Image& image) { return At(image, kSize.x / 2, kSize.y / 2); }

 private:
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::OffscreenTarget> target_;
  std::unique_ptr<engine::Engine> engine_;
};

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
