// CameraManager: linking the follow camera to the given or the found tornado, the reset
// that picks up the rig from the camera's own hierarchy, and the commands by name.
#include "game/tornado/CameraManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using engine::FollowCameraRig;
using engine::GameObject;

class CameraManagerTest : public testing_support::EngineTest {
 protected:
  // The members declared at the end of the class are already built here, so both objects exist and
  // can be linked. The rig goes under the manager's object because that hierarchy is where Reset
  // looks for it.
  CameraManagerTest() {
    cameraRoot.GetTransform().SetPosition({0, 20, -15});
    rigObject.GetTransform().SetParent(&cameraRoot.GetTransform());
  }

  Hurricane& MakeTornado(const char* name) { return GameObject::Create(name).AddComponent<Hurricane>(); }
  // Looks the command up by its registered name, so a missing registration fails the test as well.
  // The assertion leaves only this helper, and the calling test goes on.
  void Run(const char* command) {
    const auto fn = engine::TypeRegistry::Get().FindMethod(typeid(CameraManager), command);
    ASSERT_NE(fn, nullptr) << command;
    fn(manager);
  }

  // The order of these members matters, since each component is added to the object declared
  // before it.
  GameObject& cameraRoot = GameObject::Create("Cameras");
  CameraManager& manager = cameraRoot.AddComponent<CameraManager>();
  GameObject& rigObject = GameObject::Create("Follow Camera");
  FollowCameraRig& rig = rigObject.AddComponent<FollowCameraRig>();
};

TEST_F(CameraManagerTest, LinkingPointsBothTargetsAtTheTornado) {
  const struct {
    const char* command;
    bool tornadoSet;
  } cases[] = {{"LinkCameraToHurricane", true}, {"LinkCameraToHurricane", false}, {"Reset", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << (c.tornadoSet ? " with the tornado set" : " finding it"));
    // Clearing the targets makes each pass depend on its own command.
    rig.SetFollow(nullptr);
    rig.SetLookAt(nullptr);
    Hurricane& tornado = MakeTornado("Tornado");
    manager._hurricane = c.tornadoSet ? &tornado : nullptr;
    // Reset gets no rig and must find it among the children; the other command is given one.
    manager._virtualCamera = c.command == std::string("Reset") ? nullptr : &rig;
    Run(c.command);
    EXPECT_EQ(manager._hurricane.Get(), &tornado);
    EXPECT_EQ(manager._virtualCamera.Get(), &rig);
    EXPECT_EQ(rig.Follow(), &tornado.GetTransform());
    EXPECT_EQ(rig.LookAt(), &tornado.GetTransform());
    // Removes this pass's tornado so that the search in the next pass can find only the new one.
    engine::DestroyImmediate(tornado.GetGameObject());
  }
}

TEST_F(CameraManagerTest, AnEditorSetTornadoWinsOverTheFirstOneInTheScene) {
  // The decoy exists first, so a search that ignored the field would be likely to pick it.
  MakeTornado("First");
  Hurricane& chosen = MakeTornado("Chosen");
  manager._hurricane = &chosen;
  manager._virtualCamera = &rig;
  manager.LinkCameraToHurricane();
  EXPECT_EQ(rig.Follow(), &chosen.GetTransform());
}

TEST_F(CameraManagerTest, WithoutATornadoTheRigKeepsItsTargets) {
  GameObject& other = GameObject::Create("Buoy");
  rig.SetFollow(&other.GetTransform());
  rig.SetLookAt(&other.GetTransform());
  manager._virtualCamera = &rig;
  manager.LinkCameraToHurricane();
  EXPECT_TRUE(engine::IsNull(manager._hurricane));
  EXPECT_EQ(rig.Follow(), &other.GetTransform());
  EXPECT_EQ(rig.LookAt(), &other.GetTransform());

  // A reference to a destroyed tornado counts as none, so the rig again keeps the target it had.
  Hurricane& gone = MakeTornado("Gone");
  manager._hurricane = &gone;
  engine::DestroyImmediate(gone.GetGameObject());
  manager.LinkCameraToHurricane();
  EXPECT_EQ(rig.Follow(), &other.GetTransform());
}

TEST_F(CameraManagerTest, AMissingCameraIsReportedAndSkipped) {
  Hurricane& tornado = MakeTornado("Tornado");
  // The rig still exists but is outside the manager's hierarchy, so Reset must not pick it up. The
  // tornado is linked all the same, and only the camera step is skipped with a warning.
  rigObject.GetTransform().SetParent(nullptr);
  manager.Reset();
  EXPECT_EQ(manager._hurricane.Get(), &tornado);
  EXPECT_TRUE(engine::IsNull(manager._virtualCamera));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "set _virtualCamera"));
  EXPECT_EQ(rig.Follow(), nullptr);
}

}  // namespace
