// The game's own window assets in the windows test scene: the start window first, its
// start button leads to the game window, and nothing is logged on the way.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/game/progression/ProgressFixture.h"
#include "ui/windows/GameWindow.h"
#include "ui/windows/WindowsController.h"

namespace {

namespace uim = ToolsAndMechanics::UserInterfaceManager;

// The authored scene is loaded and walked from the start window through the game window to the win
// window, with checks at each stop on what exists and what is shown. The constructor points the
// asset database at its default root before any test loads the scene. The log is read last, so an
// error or warning from any stage fails the test.
class AuthoredWindowsTest : public progress_test::ProgressTest {
 protected:
  AuthoredWindowsTest() { Engine().Service<engine::AssetDatabase>().SetRoot(engine::AssetDatabase::DefaultRoot()); }

  // Inactive objects are searched too, so null means that the button doesn't exist yet, not that
  // it is hidden. The upgrade buttons are found this way although their container is inactive.
  static engine::ui::Button* ButtonNamed(const std::string& name) {
    for (engine::ui::Button* b : engine::FindObjectsByType<engine::ui::Button>(true))
      if (b->GetGameObject().Name() == name) return b;
    return nullptr;
  }
};

TEST_F(AuthoredWindowsTest, TheStartButtonOpensTheGameWindowAndTheWinWindowFollows) {
  ASSERT_TRUE(Scenes().LoadScene("scenes/tests/Windows.scene.json"));
  Step(3);
  uim::WindowsController* controller = uim::WindowsController::Instance();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->CurrentWindowId(), "Start");
  ASSERT_EQ(controller->Windows().count("Game"), 1u) << "created at start, so the joystick is found";

  engine::ui::Button* start = ButtonNamed("StartGameButton");
  ASSERT_NE(start, nullptr);
  start->onClick.Invoke();
  Step(30);
  EXPECT_EQ(controller->CurrentWindowId(), "Game");
  auto* game = controller->GetWindow<uim::GameWindow>("Game");
  ASSERT_NE(game, nullptr);
  EXPECT_FALSE(game->upgradesContainer->ActiveSelf());
  for (const char* name : {"UpgradeForceButton", "UpgradeCapacityButton", "UpgradeIncomeButton", "RestartButton"})
    EXPECT_NE(ButtonNamed(name), nullptr) << name;
  EXPECT_EQ(ButtonNamed("NextLevelButton"), nullptr) << "not until the win window exists";

  controller->SetWindow(std::string("Win"), true);
  // The game window goes inactive only when its closing delay is over, so half a second passes
  // before that is checked.
  Step(30);
  EXPECT_EQ(controller->CurrentWindowId(), "Win");
  EXPECT_NE(ButtonNamed("NextLevelButton"), nullptr);
  EXPECT_FALSE(controller->Windows().at("Game")->GetGameObject().ActiveSelf());

  // front() needs a non-empty list; the message is evaluated only when the check fails, and then
  // there is an entry.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
  EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty()) << log.Texts(engine::LogLevel::Warning).front();
}

}  // namespace
