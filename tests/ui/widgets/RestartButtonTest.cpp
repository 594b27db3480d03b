// The restart button plays the current level again through the level manager: the
// long-lived services of the start scene stay the only ones, and fleeting values go.
#include "ui/widgets/RestartButton.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/economy/PlayerResourcesManager.h"
#include "game/economy/UpgradeSystem.h"
#include "game/progression/GameStartup.h"
#include "game/tornado/Hurricane.h"
#include "tests/game/progression/ProgressFixture.h"

namespace {

class RestartButtonTest : public progress_test::ProgressTest {};

TEST_F(RestartButtonTest, ATapReloadsTheCurrentLevelAndFlagsTheRestart) {
  LevelManager& levels = KeptLevelManager(WriteLevels(2));
  Scenes().SetBuildList({"scenes/L2.scene.json", "scenes/L1.scene.json"});
  ASSERT_TRUE(Scenes().LoadScene("scenes/L1.scene.json"));
  engine::GameObject& go = engine::GameObject::Create("RestartButton");
  auto& button = go.AddComponent<engine::ui::Button>();
  go.AddComponent<RestartButton>()._levelManager = &levels;
  Step();
  button.onClick.Invoke();
  EXPECT_TRUE(levels.IsRestartingLevel());
  Step(3);
  EXPECT_EQ(ActiveScene(), "scenes/L1.scene.json") << "the level again, not the first scene of the build list";
  EXPECT_FALSE(levels.IsRestartingLevel());
}

// The game's own start scene, restarted from its game window as the player does it.
class AuthoredRestartTest : public progress_test::ProgressTest {
 protected:
  AuthoredRestartTest() { Engine().Service<engine::AssetDatabase>().SetRoot(engine::AssetDatabase::DefaultRoot()); }

  static engine::ui::Button* ButtonNamed(const std::string& name) {
    for (engine::ui::Button* b : engine::FindObjectsByType<engine::ui::Button>())
      if (b->GetGameObject().Name() == name) return b;
    return nullptr;
  }
  // Taps the start window's play button, then the game window's restart button.
  void PlayAndRestart() {
    engine::ui::Button* play = ButtonNamed("StartGameButton");
    ASSERT_NE(play, nullptr);
    play->onClick.Invoke();
    Step(30);
    engine::ui::Button* restart = ButtonNamed("RestartButton");
    ASSERT_NE(restart, nullptr) << "the game window shows";
    restart->onClick.Invoke();
    Step(5);
  }
  template <class T>
  static std::size_t Count() {
    return engine::FindObjectsByType<T>(true).size();
  }
};

TEST_F(AuthoredRestartTest, ThreeRestartsKeepOneSetOfServicesWhichTheLevelUsesAndDropFleetingValues) {
  ASSERT_TRUE(Scenes().LoadScene("scenes/Start.scene.json"));
  Step(5);
  ASSERT_EQ(ActiveScene(), "scenes/Level1.scene.json");
  for (int restart = 1; restart <= 3; ++restart) {
    SCOPED_TRACE(restart);
    engine::FindFirstObjectByType<PlayerResourcesManager>(true)->SetValueFleeting("Combo", 7);
    PlayAndRestart();
    EXPECT_EQ(ActiveScene(), "scenes/Level1.scene.json");
    ASSERT_EQ(Count<LevelManager>(), 1u);
    ASSERT_EQ(Count<PlayerResourcesManager>(), 1u);
    ASSERT_EQ(Count<Tarvell::Upgrade::UpgradeSystem>(), 1u);
    auto* levels = engine::FindFirstObjectByType<LevelManager>(true);
    auto* resources = engine::FindFirstObjectByType<PlayerResourcesManager>(true);
    EXPECT_EQ(resources->GetValueFleeting("Combo"), 0);
    EXPECT_FALSE(levels->IsRestartingLevel());
    EXPECT_EQ(engine::FindFirstObjectByType<GameStartup>()->_levelManager.Get(), levels);
    EXPECT_EQ(engine::FindFirstObjectByType<Hurricane>()->_upgradeSystem.Get(),
              engine::FindFirstObjectByType<Tarvell::Upgrade::UpgradeSystem>(true));
  }
}

}  // namespace
