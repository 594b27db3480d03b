/*
 * Exercises the text component through its public face: set the text and style, call PopulateMesh,
 * then read the mesh and the atlas that MainTexture names. The fixture's screen gives half a pixel
 * per canvas unit, so expected pixel sizes are half the font sizes written here. The tests cover
 * measuring, rebuilding after a change, a font that is not there, and how many atlases a size
 * animation needs.
 */
#include "engine/ui/Text.h"

#include <set>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/FontAtlas.h"

namespace {

using engine::ui::Text;
using engine::ui::TextAnchor;

using TextTest = ui_test::UiTest;

TEST_F(TextTest, MeasuresAndDrawsWithTheDefaultFontAtTheScreensPixelSize) {
  auto& text = Element("Label", {.sizeDelta = {600, 200}}).GetGameObject().AddComponent<Text>();
  text.SetText("Level 12");
  text.fontSize = 80;
  text.alignment = TextAnchor::MiddleCenter;
  const auto measured = text.Measure();
  ASSERT_EQ(measured.lines.size(), 1u);
  EXPECT_GT(measured.size.x, 0.0f);
  EXPECT_LT(measured.size.x, 600.0f);

  engine::ui::UiMesh mesh;
  text.PopulateMesh(mesh);
  // Four vertices per visible glyph: "Level 12" has eight characters, but the space makes no quad,
  // which leaves 7 × 4 = 28.
  EXPECT_EQ(mesh.vertices.size(), 7u * 4u);
  // Half a pixel per canvas unit on this screen: the glyphs are baked at 40 px.
  ASSERT_NE(text.MainTexture().atlas, nullptr);
  EXPECT_EQ(text.MainTexture().atlas->PixelSize(), 40);
  EXPECT_FALSE(text.raycastTarget) << "labels do not catch the pointer unless asked";
}

TEST_F(TextTest, ANewTextColourOrSizeRebuildsTheGlyphs) {
  auto& text = Element("Label", {.sizeDelta = {600, 200}}).GetGameObject().AddComponent<Text>();
  text.SetText("12");
  engine::ui::UiMesh mesh;
  text.PopulateMesh(mesh);
  EXPECT_EQ(mesh.vertices.size(), 8u);
  text.SetText("123");
  text.PopulateMesh(mesh);
  EXPECT_EQ(mesh.vertices.size(), 12u);
  // Colour and font size are plain fields with no setter to announce a change, so PopulateMesh
  // itself has to notice that the glyphs it built earlier no longer fit.
  text.color = {1, 0, 0, 1};
  text.PopulateMesh(mesh);
  EXPECT_EQ(mesh.vertices.front().color, glm::vec4(1, 0, 0, 1));
  const float height = mesh.vertices[2].position.y - mesh.vertices[0].position.y;
  text.fontSize *= 2;
  text.PopulateMesh(mesh);
  EXPECT_NEAR(mesh.vertices[2].position.y - mesh.vertices[0].position.y, 2 * height, 1.0f);
}

TEST_F(TextTest, AMissingFontIsReportedOnceAndDrawsNothing) {
  auto& text = Element("Label", {}).GetGameObject().AddComponent<Text>();
  text.font = "fonts/Missing.ttf";
  text.SetText("Hello");
  engine::ui::UiMesh mesh;
  text.PopulateMesh(mesh);
  text.PopulateMesh(mesh);
  EXPECT_TRUE(mesh.Empty());
  EXPECT_TRUE(text.Measure().lines.empty());
  // Two PopulateMesh calls and one Measure have asked for the font by now, yet a single error may
  // stand in the log.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "fonts/Missing.ttf"));
}

}  // namespace

namespace {

// Text that grows and shrinks in an animation is drawn from a few baked sizes, each a small
// bitmap of the glyphs the font has.
TEST_F(TextTest, AnimatedSizesShareAFewSmallAtlases) {
  auto& text = Element("Pulse", {.sizeDelta = {600, 200}}).GetGameObject().AddComponent<Text>();
  text.SetText("Gale");
  std::set<const engine::ui::FontAtlas*> atlases;
  // Steps of 0.5 from 60 to 90 give 61 font sizes, shown at 30 to 45 px, which must share at most
  // three atlases.
  for (float size = 60.0f; size <= 90.0f; size += 0.5f) {
    text.fontSize = size;
    engine::ui::UiMesh mesh;
    text.PopulateMesh(mesh);
    ASSERT_NE(text.MainTexture().atlas, nullptr);
    atlases.insert(text.MainTexture().atlas);
  }
  EXPECT_LE(atlases.size(), 3u);
  for (const auto* atlas : atlases) {
    EXPECT_GE(atlas->PixelSize() * 2, 60);
    EXPECT_LE(atlas->Size().x * atlas->Size().y, 1024 * 1024) << "at " << atlas->PixelSize() << " px";
    EXPECT_NE(atlas->Find(U'G'), nullptr);
    EXPECT_NE(atlas->Find(U'Ж'), nullptr) << "Cyrillic is baked too";
  }
}

}  // namespace
