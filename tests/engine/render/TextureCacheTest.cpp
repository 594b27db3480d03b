// A texture path that cannot be drawn, named by a world sprite or by a UI image: both
// renderers go through the one cache, which warns once naming the path and draws on.
#include "engine/render/TextureCache.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRenderer.h"
#include "support/GlFixture.h"

namespace {

enum class Side { World, Ui };

struct BadPath {
  const char* name;
  const char* path;
  const char* reason;  // part of the warning
};

// GlTest already brings the gtest base class, so the parameter comes through WithParamInterface;
// TestWithParam would add that base a second time.
class TextureCacheTest : public testing_support::GlTest, public testing::WithParamInterface<std::tuple<Side, BadPath>> {
 protected:
  TextureCacheTest() : GlTest({64, 64}) {}

  // Draws one frame of whatever names the texture; true when it drew.
  bool DrawFrame(Side side) {
    if (side == Side::World) return Renderer().RenderFrame(Size());
    return Engine().Service<engine::ui::UiRenderer>().RenderFrame(Size());
  }
};

TEST_P(TextureCacheTest, ABadPathIsWarnedOnceNamingItAndTheRestIsDrawn) {
  const auto& [side, bad] = GetParam();
  // The file exists but holds no image, so this failure comes from its contents and not from a
  // missing file. It is written in each run, whichever path is under test.
  WriteAsset("textures/NotAnImage.png", "plain text, not a PNG");
  engine::GameObject& cam = engine::GameObject::Create("Camera");
  cam.GetTransform().SetPosition({0, 0, -5});
  cam.AddComponent<engine::Camera>().backgroundColor = {0, 0, 0, 1};
  if (side == Side::World) {
    auto& sprite = engine::GameObject::Create("Sprite").AddComponent<engine::SpriteRenderer>();
    sprite.texture = bad.path;
  } else {
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::ui::CanvasScaler>();
    canvas.AddComponent<engine::ui::Canvas>();
    engine::GameObject& icon = engine::GameObject::Create("Icon");
    icon.GetTransform().SetParent(&canvas.GetTransform(), false);
    engine::ui::RectTransform::Ensure(icon).SetSizeDelta({200, 200});
    icon.AddComponent<engine::ui::Image>().sprite = bad.path;
  }
  // Capturing starts after the setup, so only what drawing logs is counted.
  engine::LogCapture log;
  // A warning given per frame would show up as three.
  for (int frame = 0; frame < 3; ++frame) {
    // An exception fails this frame's check but lets the loop go on to the next frame.
    EXPECT_NO_THROW(EXPECT_TRUE(DrawFrame(side))) << "frame " << frame;
  }
  const auto warnings = log.Texts(engine::LogLevel::Warning);
  // Stops the test on a wrong count, as the lines below index warnings[0].
  ASSERT_EQ(warnings.size(), 1u) << "once, not each frame";
  // The quotes are part of the search, so the path must stand in the message whole and not as a
  // piece of a longer one.
  EXPECT_NE(warnings[0].find(std::string("'") + bad.path + "'"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find(bad.reason), std::string::npos) << warnings[0];
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 0u);
}

// Two sides times three paths give six tests, with names such as WorldMissing and UiNotAnImage.
// gtest needs these names unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, TextureCacheTest,
    testing::Combine(testing::Values(Side::World, Side::Ui),
                     testing::Values(BadPath{"LeavesTheAssets", "../../outside.png", "leaves the assets directory"},
                                     BadPath{"Missing", "textures/Missing.png", "cannot read the image"},
                                     BadPath{"NotAnImage", "textures/NotAnImage.png", "cannot read the image"})),
    [](const auto& info) {
      return std::string(std::get<0>(info.param) == Side::World ? "World" : "Ui") + std::get<1>(info.param).name;
    });

}  // namespace
