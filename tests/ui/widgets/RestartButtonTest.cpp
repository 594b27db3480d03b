// The restart button plays the current level again through the level manager: the
// long-lived services of the start scene stay the only ones, and fleeting values go. The
// game window's RESTART asks first; only the confirming button restarts.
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

// Covers restarting at two levels. The first test wires a lone button to a kept level manager and
// small written scenes; the authored tests load the start scene and tap buttons by name, as a
// player would. There, scene handles tell a reloaded level from an untouched one, since the scene
// name is the same in both cases, and the surviving services are compared with those the new level
// refers to.
class RestartButtonTest : public progress_test::ProgressTest {};

TEST_F(RestartButtonTest, ATapReloadsTheCurrentLevelAndFlagsTheRestart) {
  LevelManager& levels = KeptLevelManager(WriteLevels(2));
  // L2 is put first on purpose: a restart that fell back on the first scene of the build list
  // would land there instead of in L1.
  Scenes().SetBuildList({"scenes/L2.scene.json", "scenes/L1.scene.json"});
  ASSERT_TRUE(Scenes().LoadScene("scenes/L1.scene.json"));
  engine::GameObject& go = engine::GameObject::Create("RestartButton");
  auto& button = go.AddComponent<engine::ui::Button>();
  go.AddComponent<RestartButton>()._levelManager = &levels;
  Step();
  button.onClick.Invoke();
  // The flag is up as soon as the tap returns and has to be down again once the level has loaded.
  EXPECT_TRUE(levels.IsRestartingLevel());
  Step(3);
  EXPECT_EQ(ActiveScene(), "scenes/L1.scene.json") << "the level again, not the first scene of the build list";
  EXPECT_FALSE(levels.IsRestartingLevel());
}

// The game's own start scene, restarted from its game window as the player does it.
class AuthoredRestartTest : public progress_test::ProgressTest {
 protected:
  AuthoredRestartTest() { Engine().Service<engine::AssetDatabase>().SetRoot(engine::AssetDatabase::DefaultRoot()); }

  // Searches active objects only, so a null result means that no button of that name is on screen.
  // The tests use this to check both that a question appears and that it goes.
  static engine::ui::Button* ButtonNamed(const std::string& name) {
    for (engine::ui::Button* b : engine::FindObjectsByType<engine::ui::Button>())
      if (b->GetGameObject().Name() == name) return b;
    return nullptr;
  }
  // A failed ASSERT leaves only this helper, not the test that called it, so later steps still run
  // after a button was not found.
  void Tap(const std::string& name) {
    engine::ui::Button* button = ButtonNamed(name);
    ASSERT_NE(button, nullptr) << name << " is not shown";
    button->onClick.Invoke();
  }
  // Taps the start window's play button and the game window's restart button, which asks.
  void PlayAndAskToRestart() {
    Tap("StartGameButton");
    // Gives the game window time to replace the start window before its restart button is looked
    // up.
    Step(30);
    ASSERT_EQ(ButtonNamed("RestartConfirmButton"), nullptr) << "no question before the tap";
    Tap("RestartButton");
    Step(2);
  }
  // The caller has to store the current scene's handle in sceneBefore_ first; the check between
  // question and confirmation compares against it.
  void PlayAndRestart() {
    PlayAndAskToRestart();
    EXPECT_EQ(Engine().ActiveScene()->Handle(), sceneBefore_) << "asking restarts nothing yet";
    Tap("RestartConfirmButton");
    Step(5);
  }
  int sceneBefore_ = 0;
  // Passing true includes inactive objects, so a hidden duplicate of a service is counted as well.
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
    // Set anew in each round, so the zero read after the restart shows that this restart dropped
    // the value.
    engine::FindFirstObjectByType<PlayerResourcesManager>(true)->SetValueFleeting("Combo", 7);
    sceneBefore_ = Engine().ActiveScene()->Handle();
    PlayAndRestart();
    // The level's name stays the same across a restart; only a new handle proves that it was
    // loaded again.
    EXPECT_NE(Engine().ActiveScene()->Handle(), sceneBefore_);
    EXPECT_EQ(ActiveScene(), "scenes/Level1.scene.json");
    ASSERT_EQ(Count<LevelManager>(), 1u);
    ASSERT_EQ(Count<PlayerResourcesManager>(), 1u);
    ASSERT_EQ(Count<Tarvell::Upgrade::UpgradeSystem>(), 1u);
    auto* levels = engine::FindFirstObjectByType<LevelManager>(true);
    auto* resources = engine::FindFirstObjectByType<PlayerResourcesManager>(true);
    EXPECT_EQ(resources->GetValueFleeting("Combo"), 0);
    EXPECT_FALSE(levels->IsRestartingLevel());
    // The restarted level brings a new GameStartup and a new Hurricane, which must be bound to the
    // services that lived on rather than to copies.
    EXPECT_EQ(engine::FindFirstObjectByType<GameStartup>()->_levelManager.Get(), levels);
    EXPECT_EQ(engine::FindFirstObjectByType<Hurricane>()->_upgradeSystem.Get(),
              engine::FindFirstObjectByType<Tarvell::Upgrade::UpgradeSystem>(true));
  }
}

TEST_F(AuthoredRestartTest, CancellingTheQuestionKeepsTheLevelAndClosesIt) {
  ASSERT_TRUE(Scenes().LoadScene("scenes/Start.scene.json"));
  Step(5);
  const int level = Engine().ActiveScene()->Handle();
  PlayAndAskToRestart();
  Tap("RestartCancelButton");
  Step(5);
  // An unchanged handle means that the level was not reloaded, neither by the question nor by the
  // cancel.
  EXPECT_EQ(Engine().ActiveScene()->Handle(), level);
  EXPECT_EQ(ButtonNamed("RestartConfirmButton"), nullptr) << "the question is gone";
  EXPECT_NE(ButtonNamed("RestartButton"), nullptr);
  // front() is evaluated only when the check fails, and then the list holds at least one warning.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty()) << log.Texts(engine::LogLevel::Warning).front();
}

}  // namespace
