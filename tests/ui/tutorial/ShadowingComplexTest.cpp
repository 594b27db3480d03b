// The shadow mask: a touch inside a cutout reaches the button below and one a pixel
// outside is swallowed, an add while off switches on and drops the old cutouts, a second
// switch-on keeps them, a round cutout is as wide as the object's bounds on screen, and
// the veil it draws is clear in the holes, dark away from them and soft in between.
#include "ui/tutorial/ShadowingComplex.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RendererBounds.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiMesh.h"
#include "ui/tutorial/ShadowOverlay.h"
#include "engine/ui/UiFixture.h"

namespace {

using ToolsAndMechanics::Tutorial::ShadowingComplex;
using ToolsAndMechanics::Tutorial::ShadowOverlay;
using ui_test::Layout;

// The button: 200 × 100 canvas units, so 100 × 50 px, at the screen's centre (270, 480).
class ShadowingComplexTest : public ui_test::UiTest {
 protected:
  // Wires the target button, a second image and the shadow by hand. The veil and the
  // ShadowingComplex share one object, which is switched off last so that each test starts with
  // the shadow off and no cutouts. The cutout template is inactive and fully transparent.
  ShadowingComplexTest() {
    buttonImage = &ImageElement("Force", {.sizeDelta = {200, 100}});
    buttonImage->sprite = "ui/button.png";
    button = &Go(*buttonImage).AddComponent<engine::ui::Button>();
    button->onClick.runtime.Add(engine::Delegate<>::Lambda([this] { ++clicks; }));
    // 400 canvas units are 200 px, so this image is centred at (270, 680), well clear of the
    // button.
    other = &ImageElement("Other", {.sizeDelta = {100, 100}, .anchoredPosition = {0, 400}});

    auto& overlayRect = Element("Shadow", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    engine::GameObject& go = overlayRect.GetGameObject();
    veil = &go.AddComponent<ShadowOverlay>();
    veil->color = {0, 0, 0, 0.7f};
    // Canvas units, so the soft edge is 10 px wide on this screen.
    veil->softEdge = 20.0f;
    shadow = &go.AddComponent<ShadowingComplex>();
    // Stretched anchors with a zero size delta make the root as large as the overlay, which itself
    // fills its parent.
    auto& root = Element("Cutouts", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}}, &go);
    shadow->_rootCutouts = &root;
    auto& tmpl = ImageElement("Cutout", {}, &root.GetGameObject());
    tmpl.color = {1, 1, 1, 0};
    tmpl.GetGameObject().SetActive(false);
    shadow->templateCutout = &tmpl;
    shadow->circle = "ui/circle.png";
    go.SetActive(false);
  }

  // Press and release at the same point with pointer 0, which the button counts as one click.
  void Tap(glm::vec2 p) {
    Events().PointerDown(0, p);
    Events().PointerUp(0, p);
  }

  engine::ui::Image* buttonImage = nullptr;
  engine::ui::Image* other = nullptr;
  engine::ui::Button* button = nullptr;
  ShadowOverlay* veil = nullptr;
  ShadowingComplex* shadow = nullptr;
  int clicks = 0;
};

TEST_F(ShadowingComplexTest, ATouchInsideTheCutoutReachesTheButtonAndOnePixelOutsideIsSwallowed) {
  shadow->Cutout({buttonImage});
  ASSERT_TRUE(shadow->IsShadowing());
  ASSERT_EQ(shadow->ActiveCutouts().size(), 1u);
  const engine::ui::Image& cutout = *shadow->ActiveCutouts()[0];
  EXPECT_EQ(cutout.sprite, "ui/button.png") << "the target's own sprite";
  EXPECT_EQ(cutout.GetRectTransform().Rect().Size(), glm::vec2(200, 100));
  // The button covers x 220 to 320 and y 455 to 505. The passing points are the centre and one
  // pixel inside two opposite corners; the others lie one pixel beyond each of the four edges.
  const struct {
    glm::vec2 at;  // px
    bool passes;
  } cases[] = {
      {{270, 480}, true}, {{221, 456}, true}, {{319, 504}, true},
      {{219, 480}, false}, {{321, 480}, false}, {{270, 454}, false}, {{270, 506}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    // The sense is inverted: true means the shadow itself takes the touch, so a point in a hole
    // must give false.
    EXPECT_EQ(shadow->IsRaycastLocationValid(c.at), !c.passes);
    const int before = clicks;
    Tap(c.at);
    // Asks the button's own rectangle as well, so a click is expected where the hole and the
    // button overlap.
    const bool inButton = buttonImage->GetRectTransform().ContainsScreenPoint(c.at);
    EXPECT_EQ(clicks - before, c.passes && inButton ? 1 : 0);
  }
  shadow->SetShadowing(false);
  Tap({270, 480});
  Tap({230, 460});
  EXPECT_GE(clicks, 2) << "with the shadow off the button takes every touch";
}

TEST_F(ShadowingComplexTest, AnAddWhileOffSwitchesOnAndDropsTheCutoutsOfThePreviousUse) {
  shadow->AddCutout(buttonImage);
  EXPECT_TRUE(shadow->IsShadowing());
  shadow->SetShadowing(true);
  EXPECT_EQ(shadow->ActiveCutouts().size(), 1u) << "a second switch-on keeps what was cut";
  shadow->SetShadowing(false);
  EXPECT_EQ(shadow->ActiveCutouts().size(), 1u) << "switching off keeps them until the next use";
  // Held as a Ref rather than a raw pointer, so it can still be asked after the cutout has been
  // destroyed.
  const engine::Ref<engine::ui::Image> old = shadow->ActiveCutouts()[0];
  // Goes through the overload that takes a list, where the first add passed a single image. The
  // step after it lets the destruction of the old cutout take effect before the Ref is checked.
  shadow->AddCutout(std::vector<engine::ui::Image*>{other});
  Step();
  EXPECT_TRUE(IsNull(old));
  ASSERT_EQ(shadow->ActiveCutouts().size(), 1u);
  EXPECT_FALSE(shadow->IsRaycastLocationValid({270, 680})) << "the new hole over the other image";
  EXPECT_TRUE(shadow->IsRaycastLocationValid({270, 480})) << "the old hole is gone";
}

TEST_F(ShadowingComplexTest, ACutoutDestroyedElsewhereIsSkippedWhenClearing) {
  shadow->Cutout({buttonImage, other});
  // Destroyed at once and behind the shadow's back, so its list still has an entry for a dead
  // cutout when ClearShadowing walks it. The second, living cutout must be removed too.
  engine::DestroyImmediate(shadow->ActiveCutouts()[0]->GetGameObject());
  shadow->ClearShadowing();
  EXPECT_TRUE(shadow->ActiveCutouts().empty());
}

TEST_F(ShadowingComplexTest, ARoundCutoutIsAsWideAsTheBoundsProjectedAcrossTheCamera) {
  auto& cam = engine::GameObject::Create("Main Camera");
  cam.SetTag(engine::Camera::kMainCameraTag);
  cam.GetTransform().SetPosition({0, 10, -10});
  cam.GetTransform().LookAt({0, 0, 0});
  engine::Camera& camera = cam.AddComponent<engine::Camera>();
  auto& thing = engine::GameObject::Create("Thing");
  thing.GetTransform().SetPosition({1, 0, 0});
  auto& r = thing.AddComponent<engine::TestBoundsRenderer>();
  r.size = {2, 2, 2};
  const float extra = 12.0f;
  shadow->AddCircularCutout(&r, extra);
  ASSERT_EQ(shadow->ActiveCutouts().size(), 1u);
  const engine::ui::Image& hole = *shadow->ActiveCutouts()[0];
  EXPECT_EQ(hole.sprite, "ui/circle.png");
  // Half the diagonal of a 2 × 2 × 2 box: sqrt(1 + 1 + 1). A circle of this radius covers the box
  // from whichever side the camera looks.
  const float reach = std::sqrt(3.0f);
  // Measured along the camera's right axis, so both end points lie at the same depth and the
  // projected width is not skewed by perspective.
  const glm::vec3 right = cam.GetTransform().Right();
  const float px = camera.WorldToScreenPoint(glm::vec3(1, 0, 0) + reach * right).x -
                   camera.WorldToScreenPoint(glm::vec3(1, 0, 0) - reach * right).x;
  const float scale = shadow->_rootCutouts->GetTransform().LossyScale().x;
  const glm::vec2 size = hole.GetRectTransform().Rect().Size();
  // The pixel width is divided by the root's scale to get canvas units, and the extra is added
  // afterwards, so it counts in canvas units and not pixels. With a scale of 0.5, a width of 60 px
  // would give 60 / 0.5 + 12 = 132.
  EXPECT_NEAR(size.x, px / scale + extra, 0.01f);
  EXPECT_NEAR(size.y, size.x, 0.01f);
  const glm::vec3 centre = camera.WorldToScreenPoint({1, 0, 0});
  EXPECT_NEAR(hole.GetTransform().Position().x, centre.x, 0.01f);
  EXPECT_NEAR(hole.GetTransform().Position().y, centre.y, 0.01f);
}

TEST_F(ShadowingComplexTest, TheVeilIsClearInAHoleDarkAwayFromItAndSoftAtItsEdge) {
  shadow->Cutout({buttonImage});
  const engine::ui::RectTransform& rect = veil->GetRectTransform();
  // Coverage takes a point in the veil's local space, so screen pixels are converted first. It
  // gives 0 in a hole and 1 in full shade.
  auto at = [&](glm::vec2 px) { return veil->Coverage(rect.ScreenToLocal(px)); };
  EXPECT_FLOAT_EQ(at({270, 480}), 0.0f);
  EXPECT_FLOAT_EQ(at({270, 100}), 1.0f);
  const float edge = at({320 + 5, 480});  // 10 canvas units out of a 20-unit soft edge
  // The point is halfway through the soft edge. The wide range checks that it is partly covered
  // without fixing the shape of the falloff.
  EXPECT_GT(edge, 0.2f);
  EXPECT_LT(edge, 0.8f);
  engine::ui::UiMesh mesh;
  veil->PopulateMesh(mesh);
  ASSERT_FALSE(mesh.Empty());
  float darkest = 0.0f;
  // The vertex alpha should be coverage times the veil's own alpha, so full shade peaks at 1 ×
  // 0.7.
  for (const auto& v : mesh.vertices) darkest = std::max(darkest, v.color.w);
  EXPECT_FLOAT_EQ(darkest, 0.7f);
}

}  // namespace
