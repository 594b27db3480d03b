// Tornado movement: steering by the joystick, the step cap, the play-zone clamp,
// following the surface below, and when the joystick is looked up.
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/objectives/Level.h"
#include "game/tornado/MovingComponent.h"
#include "game/zones/ZoneCircle.h"
#include "support/EngineFixture.h"
#include "tests/ui/windows/WindowsFixture.h"

namespace {

// Combines the stepped engine with the window helpers, which only the last test needs for opening
// a window that holds a joystick.
class MovingComponentTest : public testing_support::EngineTest, public windows_test::WindowKit {
 protected:
  // The joystick is created first, and the tornado stays inactive until its speeds are set, so the
  // mover wakes up fully configured with a joystick to find.
  MovingComponentTest() {
    auto& ui = engine::GameObject::Create("Joystick");
    joystick = &ui.AddComponent<engine::Joystick>();
    auto& go = engine::GameObject::Create("Tornado");
    go.SetActive(false);
    mover = &go.AddComponent<MovingComponent>();
    mover->_speed = 20.0f;
    mover->_verticalSpeed = 5.0f;
    go.SetActive(true);
    moves = 0;
    listener = MovingComponent::onMove.Subscribe([this] { ++moves; });
  }
  // onMove is static and outlives the test. A listener left on it would write to a destroyed
  // fixture when a later test moves a tornado.
  ~MovingComponentTest() override { MovingComponent::onMove.Remove(listener); }

  // A flat solid at height y under the origin area.
  void Ground(float y, int layer = 0) {
    auto& g = engine::GameObject::Create("Ground");
    g.SetLayer(layer);
    // The box is 1 m thick, so placing its centre half a metre below y puts its upper face at y.
    g.GetTransform().SetPosition({0, y - 0.5f, 0});
    g.AddComponent<engine::BoxCollider>().size = {200, 1, 200};
    // Passes the new transform on to physics at once, so that queries find the ground before the
    // next simulation step.
    engine::Physics::SyncTransforms();
  }
  glm::vec3 Position() const { return mover->GetTransform().Position(); }
  void StepFor(float seconds) { Engine().Step(seconds); }

  engine::Joystick* joystick = nullptr;
  MovingComponent* mover = nullptr;
  int moves = 0;
  engine::Delegate<> listener;
};

TEST_F(MovingComponentTest, AtRestTheTornadoKeepsItsPositionAndHeight) {
  mover->GetTransform().SetPosition({1, 3, 1});
  // There is no ground here, yet the tornado does not sink: without steering the height is not
  // adjusted either.
  Step(5);
  EXPECT_EQ(Position(), glm::vec3(1, 3, 1));
  EXPECT_EQ(moves, 0);
}

TEST_F(MovingComponentTest, SteeringMovesAtDeflectionTimesSpeed) {
  Ground(0.0f);
  joystick->SetInput({0.5f, 0.0f});
  Step();
  // Half deflection at 20 m/s for one frame is 0.5 x 20 / 60, about 0.167 m.
  EXPECT_NEAR(Position().x, 0.5f * 20.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(Position().z, 0.0f, 1e-6f);
  joystick->SetInput({0.0f, 1.0f});
  Step();
  EXPECT_NEAR(Position().z, 20.0f / 60.0f, 1e-4f) << "the joystick's y drives world z";
  EXPECT_EQ(moves, 2);
}

TEST_F(MovingComponentTest, ALongFrameMovesExactlyTheDeflectionLength) {
  Ground(0.0f);
  joystick->SetInput({0.6f, 0.8f});
  // At 20 m/s this frame would cover 2 m. The step is capped at the deflection itself, whose
  // length here is 1, so the tornado moves 0.6 and 0.8. The cap takes effect for frames longer
  // than 0.05 s.
  StepFor(0.1f);  // 0.1 s > 1 / 20 s
  EXPECT_NEAR(Position().x, 0.6f, 1e-5f);
  EXPECT_NEAR(Position().z, 0.8f, 1e-5f);
}

TEST_F(MovingComponentTest, AMoveOutOfThePlayZoneEndsAtItsClosestPoint) {
  Ground(0.0f);
  auto& zoneGo = engine::GameObject::Create("PlayZone");
  auto& zone = zoneGo.AddComponent<ZoneCircle>();
  zone.radius = 1.0f;
  auto& levelGo = engine::GameObject::Create("Level");
  auto& level = levelGo.AddComponent<Level>();
  level.SetPlayZone(&zone);
  mover->_level = &level;
  // The move of 0.333 m would end at x = 1.233, outside the circle of radius 1, and is brought
  // back to its edge at x = 1.
  mover->GetTransform().SetPosition({0.9f, 0, 0});
  joystick->SetInput({1.0f, 0.0f});
  Step();
  EXPECT_NEAR(Position().x, 1.0f, 1e-4f);
  EXPECT_EQ(mover->_zone.Get(), &zone) << "the play zone is kept after its first use";
}

TEST_F(MovingComponentTest, AnEmptyPlayZoneLeavesMovementUnbounded) {
  Ground(0.0f);
  // A level whose play zone was never set must not be taken for a zone of no size, which would
  // hold the tornado in place.
  auto& level = engine::GameObject::Create("Level").AddComponent<Level>();
  mover->_level = &level;
  mover->GetTransform().SetPosition({100, 0, 0});
  joystick->SetInput({1.0f, 0.0f});
  Step();
  EXPECT_GT(Position().x, 100.0f);
}

TEST_F(MovingComponentTest, SurfaceFollowing) {
  struct Case {
    const char* name;
    bool ground;
    int layer;
    float groundY;
    float startY;
    float expectedY;
  };
  // The most the height may change in one frame, about 0.083 m. A surface 0.01 m below is nearer
  // than that, so the tornado stops on it and does not sink through.
  const float step = 5.0f / 60.0f;
  const Case cases[] = {
      {"no surface: sinks", false, 0, 0.0f, 2.0f, 2.0f - step},
      {"higher surface: climbs by at most the vertical speed", true, 0, 3.0f, 0.0f, step},
      {"surface just below: lands on it", true, 4, 0.0f, 0.01f, 0.0f},
      {"surface on another layer: sinks", true, 9, 0.0f, 1.0f, 1.0f - step},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the ground of the case before, which would otherwise still be found.
    for (auto* g : engine::FindObjectsByType<engine::BoxCollider>()) engine::DestroyImmediate(g->GetGameObject());
    if (c.ground) Ground(c.groundY, c.layer);
    mover->GetTransform().SetPosition({0, c.startY, 0});
    // Height is only followed while the tornado is steered, so a slight deflection is needed to
    // see any change.
    joystick->SetInput({0.1f, 0.0f});
    Step();
    EXPECT_NEAR(Position().y, c.expectedY, 1e-4f);
  }
}

// A wall on layer 9 whose face passes through (3, 0, 0), turned `degrees` from facing the
// tornado straight on (its face normal is -x at 0 degrees).
class SlidingTest : public MovingComponentTest {
 protected:
  static constexpr int kRockLayer = 9;
  // The blocking mask and the body radius are set here because the plain movement tests run
  // without walls.
  SlidingTest() {
    Ground(0.0f);
    mover->_blockingLayers = engine::LayerMask::Of(kRockLayer);
    mover->_bodyRadius = 0.5f;
  }
  void Wall(float degrees) {
    auto& wall = engine::GameObject::Create("Wall");
    wall.SetLayer(kRockLayer);
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    // The wall is 1 m thick. Shifting its centre by 0.5 m along its own turned x axis keeps the
    // near face passing through (3, 0, 0) at every angle.
    wall.GetTransform().SetPositionAndRotation(glm::vec3(3, 0, 0) + turn * glm::vec3(0.5f, 0, 0), turn);
    // 40 m of length leave 20 m on each side, so a sliding tornado does not run past the end
    // during a test.
    wall.AddComponent<engine::BoxCollider>().size = {1, 4, 40};
    engine::Physics::SyncTransforms();
  }
  // Signed distance of the tornado's foot from the wall's face, along its outward normal.
  float FromFace(float degrees) const {
    // The normal is turned with the wall, so the result is positive in front of the face and
    // negative once the foot is behind it.
    const glm::vec3 normal = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * glm::vec3(-1, 0, 0);
    return glm::dot(Position() - glm::vec3(3, 0, 0), normal);
  }
};

TEST_F(SlidingTest, AWallMetAtFortyFiveDegreesTurnsTheMoveAlongIt) {
  Wall(45.0f);
  joystick->SetInput({1.0f, 0.0f});
  // The first half second covers the approach and the first contact. The second is measured on its
  // own, when the tornado is sliding all the time.
  Step(30);
  const glm::vec3 atTheWall = Position();
  EXPECT_NEAR(FromFace(45.0f), 0.5f, 0.05f) << "it keeps its body's radius from the face";
  Step(30);
  const glm::vec3 moved = Position() - atTheWall;
  // Along the face at the part of the speed that lies along it: 20 m/s x cos 45 for 0.5 s.
  EXPECT_NEAR(glm::length(glm::vec2(moved.x, moved.z)), 10.0f * std::cos(glm::radians(45.0f)), 0.2f);
  // The slide of about 7.07 m runs diagonally, so about 5 m of it points along z.
  EXPECT_GT(moved.z, 4.5f) << "the wall turns it towards +z";
  EXPECT_NEAR(FromFace(45.0f), 0.5f, 0.05f) << "and never into the wall";
}

TEST_F(SlidingTest, AWallMetHeadOnStopsTheTornadoAtItsFace) {
  Wall(0.0f);
  joystick->SetInput({1.0f, 0.0f});
  Step(60);
  // The face is at x = 3 and the body's radius is 0.5, so the foot stops at 2.5. Nothing of the
  // speed lies along the wall, hence no sideways drift.
  EXPECT_NEAR(Position().x, 2.5f, 0.01f);
  EXPECT_NEAR(Position().z, 0.0f, 1e-4f);
}

TEST_F(SlidingTest, TheTornadoMovesAwayFromAWallFreely) {
  Wall(0.0f);
  // The tornado starts in contact with the wall. Only movement into the face may be held back, so
  // the first frame has to cover the full 0.333 m.
  mover->GetTransform().SetPosition({2.5f, 0, 0});
  joystick->SetInput({-1.0f, 0.0f});
  Step();
  EXPECT_NEAR(Position().x, 2.5f - 20.0f / 60.0f, 1e-4f);
}

TEST_F(SlidingTest, SolidsOnOtherLayersAndUnsetLayersBlockNothing) {
  Wall(0.0f);
  // An empty mask and one naming only the neighbouring layer must both let the tornado through.
  // Unhindered it covers about 20 m in 60 frames, so passing x = 10 means it went through the wall
  // at 3 to 4.
  for (engine::LayerMask mask : {engine::LayerMask{0u}, engine::LayerMask::Of(kRockLayer + 1)}) {
    mover->_blockingLayers = mask;
    mover->GetTransform().SetPosition({0, 0, 0});
    joystick->SetInput({1.0f, 0.0f});
    Step(60);
    EXPECT_GT(Position().x, 10.0f) << "mask " << mask.value;
  }
}

TEST_F(MovingComponentTest, InterruptLiftsTheFingerAndTheTornadoStops) {
  joystick->SetInput({1.0f, 0.0f});
  // The input is cleared on the joystick itself, so the next frame reads no deflection and the
  // tornado stays put.
  mover->Interrupt();
  EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
  const glm::vec3 before = Position();
  Step();
  EXPECT_EQ(Position(), before);
}

TEST_F(MovingComponentTest, TheJoystickOfTheGameWindowIsFoundWhenAWindowOpensNotEachFrame) {
  // Without the fixture's joystick the new tornado finds none when it is created, which is the
  // state this test starts from.
  engine::DestroyImmediate(joystick->GetGameObject());
  auto& go = engine::GameObject::Create("Later Tornado");
  auto& later = go.AddComponent<MovingComponent>();
  ASSERT_TRUE(IsNull(later._joystick));

  windows_test::uim::WindowData& game = Data("Game");
  auto& stick = engine::GameObject::Create("Joystick");
  stick.GetTransform().SetParent(&game.WindowTemplate()->GetTransform(), false);
  stick.AddComponent<engine::Joystick>();
  // An ordinary joystick in the scene. If the mover searched every frame, the three steps below
  // would find it.
  auto& loose = engine::GameObject::Create("Loose Joystick").AddComponent<engine::Joystick>();
  Step(3);
  EXPECT_TRUE(IsNull(later._joystick)) << "a joystick that comes without a window is not searched for";

  // Removed before the window opens, so the joystick found afterwards cannot be this one.
  engine::DestroyImmediate(loose.GetGameObject());
  windows_test::uim::WindowsController& controller = Controller(nullptr, {&game});
  controller.SetWindow(game, false);
  ASSERT_TRUE(IsNotNull(later._joystick));
  // The stick was put under the window's template, but the one in use must sit under the window
  // that was actually opened, as that is the one the player touches.
  EXPECT_EQ(&later._joystick->GetGameObject().GetTransform().Parent()->GetGameObject(),
            &controller.CurrentWindow()->GetGameObject());
  later._joystick->SetInput({1.0f, 0.0f});
  Step();
  EXPECT_GT(later.GetTransform().Position().x, 0.0f);
}

}  // namespace
