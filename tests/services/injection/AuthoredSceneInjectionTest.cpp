// The game's own start scene and levels: once a level has started (and its windows exist),
// every injected reference of every loaded component points at a live object. An empty one
// means the installers or the injection ran in the wrong order for an authored scene.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/TypeRegistry.h"
#include "tests/game/progression/ProgressFixture.h"
#include "ui/windows/WindowsController.h"

namespace {

namespace uim = ToolsAndMechanics::UserInterfaceManager;

class AuthoredSceneInjectionTest : public progress_test::ProgressTest {
 protected:
  AuthoredSceneInjectionTest() { Engine().Service<engine::AssetDatabase>().SetRoot(engine::AssetDatabase::DefaultRoot()); }

  // Steps until `scene` is the active one and has had its first frames.
  bool RunUntilActive(const std::string& scene) {
    for (int frame = 0; frame < 30 && ActiveScene() != scene; ++frame) Step();
    Step(3);
    return ActiveScene() == scene;
  }

  // The window that exists only once shown, so that its buttons are checked too.
  void ShowEveryWindow() {
    uim::WindowsController* controller = uim::WindowsController::Instance();
    ASSERT_NE(controller, nullptr);
    controller->SetWindow(std::string("Win"), true);
    Step(3);
  }

  // "Type.field on 'object'" for each injected reference that is empty, in every loaded scene.
  static std::vector<std::string> EmptyInjectedReferences() {
    std::vector<std::string> empty;
    engine::Engine::Get().ForEachObject(true, [&](engine::GameObject& go) {
      for (const auto& component : go.Components()) {
        const engine::TypeDesc* desc = engine::TypeRegistry::Get().Find(typeid(*component));
        if (desc == nullptr) continue;
        const void* self = desc->fromObject(component.get());
        for (const auto& field : desc->fields)
          if (field->Injected() && field->Save(self).is_null())
            empty.push_back(desc->fullName + "." + field->Name() + " on '" + go.Name() + "'");
      }
      return true;
    });
    return empty;
  }
};

TEST_F(AuthoredSceneInjectionTest, EveryInjectedReferenceIsFilledOnceALevelHasStarted) {
  const struct {
    int savedIndex;
    const char* scene;
  } cases[] = {{0, "scenes/Level1.scene.json"}, {1, "scenes/Level2.scene.json"}, {2, "scenes/Level3.scene.json"},
               {3, "scenes/Level4.scene.json"}, {4, "scenes/Level5.scene.json"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    SavePreviousRun(c.savedIndex);
    ASSERT_TRUE(Scenes().LoadScene(Scenes().BuildList().front()));
    ASSERT_TRUE(RunUntilActive(c.scene));
    ShowEveryWindow();
    EXPECT_EQ(EmptyInjectedReferences(), std::vector<std::string>{});
    for (LevelManager* kept : engine::FindObjectsByType<LevelManager>(true))
      engine::DestroyImmediate(kept->GetGameObject());
  }
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
}

// The next level is set up while the one before still runs, and the kept services are
// injected again from the new level.
TEST_F(AuthoredSceneInjectionTest, EveryInjectedReferenceIsFilledAfterMovingOnToTheNextLevel) {
  ASSERT_TRUE(Scenes().LoadScene(Scenes().BuildList().front()));
  ASSERT_TRUE(RunUntilActive("scenes/Level1.scene.json"));
  auto* levels = engine::FindFirstObjectByType<LevelManager>();
  ASSERT_NE(levels, nullptr);
  levels->PrepareForNextLevel();
  levels->LoadLevel(levels->GetCurrentLevelNumber());
  ASSERT_TRUE(RunUntilActive("scenes/Level2.scene.json"));
  ShowEveryWindow();
  EXPECT_EQ(EmptyInjectedReferences(), std::vector<std::string>{});
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
}

}  // namespace
