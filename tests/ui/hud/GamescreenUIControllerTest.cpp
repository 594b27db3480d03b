// The world-linked HUD controller: one indicator per target, placed at the target's screen
// point under the controller, replaced by a second assignment, hidden (and left in place)
// while its target is hidden, removed once its target is gone, and placed with the camera
// pose of the frame it is drawn in.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "HudKit.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/FollowCameraRig.h"
#include "support/EngineFixture.h"
#include "util/Exceptions.h"

namespace hudtest {
namespace {

// Gives each test a running engine and a new HUD. The kit is a member, so it is built after the
// engine base is set up and destroyed before it.
class GamescreenUIControllerTest : public testing_support::EngineTest {
 protected:
  engine::Transform& Target(const std::string& name, const glm::vec3& at) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.GetTransform().SetPosition(at);
    return go.GetTransform();
  }
  // Compares x and y only, in pixels, with a tolerance of a hundredth; the depth of the point is
  // left out.
  static void ExpectAt(const ScreenToWorldLinkable& indicator, const glm::vec3& screen) {
    const glm::vec3 p = indicator.GetTransform().Position();
    EXPECT_NEAR(p.x, screen.x, 0.01f);
    EXPECT_NEAR(p.y, screen.y, 0.01f);
  }
  // Alive and not on its way out at the end of the frame.
  static bool Alive(const engine::Ref<ScreenToWorldLinkable>& indicator) {
    // Destruction takes effect at the end of the frame, so until then a removed indicator is not
    // null but only scheduled. The null check has to come first, because the second one reads
    // through the reference.
    return IsNotNull(indicator) && !indicator->GetGameObject().IsDestroyScheduled();
  }

  HudKit hud;
};

struct AssignCase {
  const char* kind;
  // Returns the base type, so that the different indicator types fit into one table.
  std::function<ScreenToWorldLinkable*(HudKit&, engine::Transform&)> assign;
};

// Every row uses the same offset of one unit up, which the test below builds into its expected
// point.
const AssignCase kAssignCases[] = {
    {"bar", [](HudKit& h, engine::Transform& t) { return h.controller->AssignBar(&t, {0, 1, 0}); }},
    {"lock", [](HudKit& h, engine::Transform& t) { return h.controller->AssignLock(&t, {0, 1, 0}); }},
    {"bar of a zone's own design",
     [](HudKit& h, engine::Transform& t) {
       // Passes the component found on a template, where the plain bar row leaves the choice of
       // template to the controller.
       return h.controller->AssignBar(h.barTemplate->GetComponent<ProgressBar>(), &t, {0, 1, 0});
     }},
    {"capacity counter",
     [](HudKit& h, engine::Transform& t) {
       return h.controller->AssignLinkable<UICapacity>(h.capacityTemplate, &t, {0, 1, 0});
     }},
};

// All rows share one controller, but each makes its own target, so the indicators add up instead
// of replacing each other. No frame is stepped before the check: the assignment itself has to
// place the indicator.
TEST_F(GamescreenUIControllerTest, AssignsAnIndicatorUnderItselfAtTheTargetsScreenPoint) {
  for (const AssignCase& c : kAssignCases) {
    SCOPED_TRACE(c.kind);
    engine::Transform& target = Target(c.kind, {3, 0, 2});
    ScreenToWorldLinkable* indicator = c.assign(hud, target);
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->GetTransform().Parent(), &hud.controller->GetTransform());
    EXPECT_EQ(hud.controller->LinkOf(&target), indicator);
    EXPECT_EQ(indicator->Target().Get(), &target);
    // The target at (3, 0, 2) plus the offset (0, 1, 0).
    ExpectAt(*indicator, hud.ScreenOf({3, 1, 2}));
  }
  EXPECT_EQ(hud.controller->LinkCount(), std::size(kAssignCases));
}

// Counts on the kit's camera having the world origin in the middle of its view.
TEST_F(GamescreenUIControllerTest, ATargetInTheMiddleOfTheViewGetsItsIndicatorInTheMiddleOfTheCanvas) {
  ScreenToWorldLinkable* indicator = hud.controller->AssignBar(&Target("Centre", {0, 0, 0}), {0, 0, 0});
  const glm::vec3 canvasCentre = hud.canvas->GetTransform().Position();
  ExpectAt(*indicator, canvasCentre);
  // Shows that canvas positions are in screen pixels, since the centre lies at half the screen's
  // height.
  EXPECT_NEAR(canvasCentre.y, engine::Screen::Height() * 0.5f, 0.01f);
  // Higher in the world is higher on the screen: pixels count from the bottom.
  ScreenToWorldLinkable* above = hud.controller->AssignBar(&Target("Above", {0, 3, 0}), {0, 0, 0});
  EXPECT_GT(above->GetTransform().Position().y, canvasCentre.y);
}

TEST_F(GamescreenUIControllerTest, ASecondIndicatorForTheSameTargetDestroysTheFirst) {
  engine::Transform& target = Target("Zone", {1, 0, 1});
  // Held as a Ref so that it can still be asked after the indicator is gone, which a plain pointer
  // could not.
  const engine::Ref<ScreenToWorldLinkable> first = hud.controller->AssignBar(&target, {});
  Lock* second = hud.controller->AssignLock(&target, {});
  EXPECT_FALSE(Alive(first));
  EXPECT_EQ(hud.controller->LinkOf(&target), second);
  EXPECT_EQ(hud.controller->LinkCount(), 1u);
  // The first indicator was only scheduled until now; the end of this frame really removes it, and
  // the second one has to survive.
  Step();
  EXPECT_TRUE(IsNull(first));
  EXPECT_TRUE(Alive(second));
}

// Both failures return null. The counts at the end show that neither leaves a link or a half-made
// indicator under the controller.
TEST_F(GamescreenUIControllerTest, AMissingTargetOrTemplateGetsNothing) {
  EXPECT_EQ(hud.controller->AssignBar(nullptr, {}), nullptr);
  hud.controller->templateLock = nullptr;
  EXPECT_EQ(hud.controller->AssignLock(&Target("Zone", {}), {}), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "templateLock")) << "the log says which template to set";
  EXPECT_EQ(hud.controller->LinkCount(), 0u);
  EXPECT_EQ(hud.controller->GetTransform().ChildCount(), 0u);
}

// Asks for a Lock on the bar's template. The error comes as an exception, and by then no link may
// be recorded and no copy may remain under the controller.
TEST_F(GamescreenUIControllerTest, ATemplateWithoutTheIndicatorTypeIsACastErrorThatLeavesNothing) {
  engine::Transform& target = Target("Zone", {});
  EXPECT_THROW(hud.controller->AssignLinkable<Lock>(hud.barTemplate, &target, {}), InvalidCastException);
  EXPECT_EQ(hud.controller->LinkCount(), 0u);
  EXPECT_EQ(hud.controller->GetTransform().ChildCount(), 0u);
}

TEST_F(GamescreenUIControllerTest, UnassignDestroysTheIndicatorAndIgnoresTargetsWithout) {
  engine::Transform& target = Target("Zone", {});
  engine::Transform& other = Target("Other", {});
  const engine::Ref<ScreenToWorldLinkable> bar = hud.controller->AssignBar(&target, {});
  // Neither a target without an indicator nor a null one may disturb the bar that belongs to
  // another target.
  hud.controller->UnassignLink(&other);
  hud.controller->UnassignLink(nullptr);
  EXPECT_TRUE(Alive(bar));
  hud.controller->UnassignLink(&target);
  EXPECT_FALSE(Alive(bar));
  EXPECT_EQ(hud.controller->LinkOf(&target), nullptr);
  EXPECT_EQ(hud.controller->LinkCount(), 0u);
}

TEST_F(GamescreenUIControllerTest, IndicatorsFollowTheirTargetsAfterEachFrame) {
  engine::Transform& target = Target("Zone", {0, 0, 0});
  ProgressBar* bar = hud.controller->AssignBar(&target, {0, 2, 0});
  target.SetPosition({-4, 0, 5});
  Step();
  // The offset given at assignment still applies after the move: (-4, 0, 5) plus (0, 2, 0).
  ExpectAt(*bar, hud.ScreenOf({-4, 2, 5}));
}

// The first and the last of three targets go in the same frame, so two links have to be removed in
// one refresh while the one between them keeps its indicator.
TEST_F(GamescreenUIControllerTest, DestroyedTargetsLoseTheirIndicatorsAtTheNextRefresh) {
  engine::Transform& a = Target("A", {-2, 0, 0});
  engine::Transform& b = Target("B", {0, 0, 0});
  engine::Transform& c = Target("C", {2, 0, 0});
  const engine::Ref<ProgressBar> barA = hud.controller->AssignBar(&a, {});
  ProgressBar* barB = hud.controller->AssignBar(&b, {});
  const engine::Ref<ProgressBar> barC = hud.controller->AssignBar(&c, {});
  engine::Destroy(a.GetGameObject());
  engine::Destroy(c.GetGameObject());
  Step(2);  // gone at the end of the first frame, their indicators at the end of the second
  EXPECT_TRUE(IsNull(barA));
  EXPECT_TRUE(IsNull(barC));
  EXPECT_EQ(hud.controller->LinkOf(&b), barB);
  EXPECT_EQ(hud.controller->LinkCount(), 1u);
}

TEST_F(GamescreenUIControllerTest, AHiddenTargetHidesItsIndicatorWhichStaysWhereItWas) {
  engine::Transform& target = Target("Zone", {0, 0, 0});
  ProgressBar* bar = hud.controller->AssignBar(&target, {});
  const glm::vec3 before = bar->GetTransform().Position();
  target.GetGameObject().SetActive(false);
  // Moved while hidden, so that an indicator still following its target would be caught by the
  // exact comparison below.
  target.SetPosition({5, 0, 5});
  Step();
  EXPECT_FALSE(bar->GetGameObject().ActiveSelf());
  EXPECT_EQ(bar->GetTransform().Position(), before);
  target.GetGameObject().SetActive(true);
  Step();
  EXPECT_TRUE(bar->GetGameObject().ActiveSelf());
  // Once shown again, the indicator goes straight to where the target is now and not to where it
  // was hidden.
  ExpectAt(*bar, hud.ScreenOf({5, 0, 5}));
}

// Unlike the bar in the test above, this indicator's own active flag is left alone. Both opposite
// combinations are tried, so copying the target's state would fail in one of them.
TEST_F(GamescreenUIControllerTest, AnIndicatorNotLinkedToTheTargetsStateKeepsItsOwn) {
  engine::Transform& target = Target("Tornado", {0, 0, 0});
  auto* counter = hud.controller->AssignLinkable<UICapacity>(hud.capacityTemplate, &target, {});
  counter->GetGameObject().SetActive(false);
  Step();
  EXPECT_FALSE(counter->GetGameObject().ActiveSelf()) << "a visible target does not switch it back on";
  counter->GetGameObject().SetActive(true);
  target.GetGameObject().SetActive(false);
  Step();
  EXPECT_TRUE(counter->GetGameObject().ActiveSelf()) << "a hidden target does not switch it off";
}

TEST_F(GamescreenUIControllerTest, TheInjectionMethodMakesItTheOneInUseUntilItIsDestroyed) {
  EXPECT_EQ(GamescreenUIController::Instance(), hud.controller);
  // The kit's pointer to the controller is not valid after this, so only the static accessor is
  // asked.
  engine::DestroyImmediate(hud.controller->GetGameObject());
  EXPECT_EQ(GamescreenUIController::Instance(), nullptr);
}

// The follow camera moves in LateUpdate; whether it runs before or after the HUD's own
// components, a badge sits where this frame's camera shows its target.
class LinkedHudCameraOrderTest : public GamescreenUIControllerTest, public testing::WithParamInterface<bool> {};

// The badge's target stands still while the followed object moves, so the badge's screen point
// changes only because of the camera. Placed with the previous frame's pose, it would lag behind
// by a whole step of 1.5 units in x.
TEST_P(LinkedHudCameraOrderTest, ABadgeSitsAtItsTargetAsTheMovedCameraShowsIt) {
  const bool cameraFirst = GetParam();
  engine::Transform& tornado = Target("Tornado", {0, 0, 0});
  auto& rig = hud.camera->GetGameObject().AddComponent<engine::FollowCameraRig>();
  rig.SetFollow(&tornado);
  rig.SetLookAt(&tornado);
  rig.followOffset = {0.0f, 20.0f, -20.0f};
  // Without damping the camera reaches its place within the frame, so its x can be compared with
  // the tornado's.
  rig.positionDamping = 0.0f;
  rig.rotationDamping = 0.0f;
  Lock* badge = hud.controller->AssignLock(&Target("Zone", {3, 0, 2}), {0, 1, 0});
  Step();
  if (cameraFirst) {
    // Enabled again after the camera: whatever runs per frame of it now comes later.
    hud.controller->SetEnabled(false);
    // The badge has to survive being switched off and on with the controller, since the loop goes
    // on using it.
    hud.controller->SetEnabled(true);
  }
  for (int frame = 1; frame <= 3; ++frame) {
    SCOPED_TRACE(frame);
    tornado.SetPosition({1.5f * static_cast<float>(frame), 0.0f, 0.5f * static_cast<float>(frame)});
    Step();
    // Checked first and with an assertion: had the camera not moved, the badge check would say
    // nothing about the order.
    ASSERT_NEAR(hud.camera->GetTransform().Position().x, tornado.Position().x, 1e-4f) << "the camera has moved";
    ExpectAt(*badge, hud.ScreenOf({3, 1, 2}));
  }
}

// Runs the test for both orders; in the HudFirst case the controller is never switched off, and
// the rig was added after it.
INSTANTIATE_TEST_SUITE_P(CameraBeforeOrAfterTheHud, LinkedHudCameraOrderTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("CameraFirst") : std::string("HudFirst");
                         });

}  // namespace
}  // namespace hudtest
