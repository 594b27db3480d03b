/*
 * Checks how a root canvas fits the screen and in which order canvases and their graphics are
 * drawn. The fixture supplies the main canvas, and the tests add graphics, a second canvas or a
 * nested one to it.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using engine::GameObject;
using engine::ui::Canvas;
using engine::ui::Graphic;
using engine::ui::RectTransform;
using ui_test::Layout;

using CanvasTest = ui_test::UiTest;

TEST_F(CanvasTest, FitsItsRectangleToTheScreenInCanvasUnits) {
  const auto& rt = *canvas->GetComponent<RectTransform>();
  EXPECT_EQ(canvas->ScaleFactor(), 0.5f);
  // The rectangle is in canvas units and the corners in pixels: 1080 × 1920 units × 0.5 = 540 ×
  // 960 px.
  EXPECT_EQ(rt.Rect().Size(), glm::vec2(1080, 1920));
  const auto corners = rt.GetWorldCorners();
  EXPECT_EQ(glm::vec2(corners[0]), glm::vec2(0, 0));
  EXPECT_EQ(glm::vec2(corners[2]), glm::vec2(540, 960));

  engine::Screen::SetSizeForPlatform({1080, 2400});  // a taller phone: width decides less
  // The new size is taken up when a frame runs, not inside the setter.
  Step();
  EXPECT_EQ(glm::vec2(rt.GetWorldCorners()[2]), glm::vec2(1080, 2400)) << "fitted again in the frame";
}

TEST_F(CanvasTest, DrawsCanvasesBySortingOrderAndEachInHierarchyOrder) {
  // Canvas (order 0): Back ─ BackChild, then Front. Overlay canvas (order 5) made first.
  GameObject& overlayGo = GameObject::Create("Overlay");
  Canvas& overlay = overlayGo.AddComponent<Canvas>();
  overlay.sortingOrder = 5;
  Graphic& top = ImageElement("Top", {}, &overlayGo);
  Graphic& back = ImageElement("Back", {});
  Graphic& backChild = ImageElement("BackChild", {}, &Go(back));
  Graphic& front = ImageElement("Front", {});
  Graphic& hidden = ImageElement("Hidden", {});
  // Inactive objects and disabled graphics must both be missing from the draw list.
  Go(hidden).SetActive(false);
  Graphic& disabled = ImageElement("Disabled", {});
  disabled.SetEnabled(false);

  // Sorting order decides between canvases, so Top comes last although it was made first. Within a
  // canvas a parent precedes its children, and a whole subtree precedes the next sibling.
  EXPECT_EQ(Canvas::GraphicsInDrawOrder(), (std::vector<Graphic*>{&back, &backChild, &front, &top}));

  // A canvas inside another is drawn as part of it, not as a root of its own.
  GameObject& nested = GameObject::Create("Nested");
  nested.GetTransform().SetParent(&Go(front).GetTransform(), false);
  EXPECT_FALSE(nested.AddComponent<Canvas>().IsRootCanvas());
  EXPECT_EQ(Canvas::RootCanvasesInDrawOrder(), (std::vector<Canvas*>{canvas, &overlay}));
}

}  // namespace
