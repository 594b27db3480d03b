/*
 * Builds batches from the canvas's graphics in draw order and checks how they are split into
 * draws, where their vertices land on the screen and how group alpha reaches them. Build is called
 * again after each change, because a batch holds the state of its last build. The last test goes
 * through the renderer service instead, with no GL context to draw into.
 */
#include "engine/ui/UiBatch.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

namespace {

using engine::ui::Canvas;
using engine::ui::CanvasGroup;
using engine::ui::UiBatch;

using UiBatchTest = ui_test::UiTest;

TEST_F(UiBatchTest, RunsOfTheSameTextureShareADrawInScreenPixels) {
  auto& a = ImageElement("A", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .sizeDelta = {100, 100}});
  ImageElement("B", {});
  auto& label = Element("Label", {.sizeDelta = {400, 100}}).GetGameObject().AddComponent<engine::ui::Text>();
  label.SetText("Go");
  ImageElement("C", {});
  auto& sprite = ImageElement("D", {});
  sprite.sprite = "ui/Coin.png";

  UiBatch batch;
  batch.Build(Canvas::GraphicsInDrawOrder());
  // A, B and C all lack a sprite, but the label between B and C uses a font atlas. Joining C to
  // the first draw would paint it under the label, so only neighbours merge: two quads of 6
  // indices make the 12 below.
  ASSERT_EQ(batch.Draws().size(), 4u);  // A+B, the label, C, D
  EXPECT_EQ(batch.Draws()[0].indexCount, 12u);
  EXPECT_NE(batch.Draws()[1].texture.atlas, nullptr);
  EXPECT_EQ(batch.Draws()[3].texture.path, "ui/Coin.png");
  // A's first corner is the screen's bottom-left corner, its size 50 px.
  EXPECT_EQ(batch.Vertices()[0].position, glm::vec2(0, 0));
  EXPECT_EQ(batch.Vertices()[2].position, glm::vec2(50, 50));
  EXPECT_EQ(a.DrawColor().a, 1.0f);
}

TEST_F(UiBatchTest, CanvasGroupAlphaFadesAndHidesWholeBranches) {
  auto& panel = ImageElement("Panel", {});
  ImageElement("Icon", {}, &Go(panel));
  auto& group = Go(panel).AddComponent<CanvasGroup>();
  group.SetAlpha(0.5f);
  UiBatch batch;
  batch.Build(Canvas::GraphicsInDrawOrder());
  ASSERT_EQ(batch.Vertices().size(), 8u);
  for (const auto& v : batch.Vertices()) EXPECT_EQ(v.color.w, 0.5f);

  canvas->GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
  batch.Build(Canvas::GraphicsInDrawOrder());
  // The last vertex belongs to the icon, under both groups: 0.5 from the panel times 0.5 from the
  // canvas is 0.25.
  EXPECT_EQ(batch.Vertices().back().color.w, 0.25f) << "groups multiply down the hierarchy";

  group.SetAlpha(0.0f);
  batch.Build(Canvas::GraphicsInDrawOrder());
  // At zero alpha the panel and its icon add no geometry at all, rather than eight transparent
  // vertices.
  EXPECT_TRUE(batch.Empty());
}

TEST_F(UiBatchTest, TheRendererDrawsNothingWithoutAGlContext) {
  ImageElement("A", {});
  auto& renderer = Engine().Service<engine::ui::UiRenderer>();
  Step();
  EXPECT_FALSE(renderer.RenderFrame({540, 960}));
  EXPECT_TRUE(renderer.LastBatch().Empty());
}

}  // namespace
