// The in-game window's upgrade panel: hidden when the window is created, shown on demand.
#include "ui/windows/GameWindow.h"

#include <gtest/gtest.h>

#include "tests/ui/windows/WindowsFixture.h"

namespace {

using windows_test::uim::GameWindow;

// A game window template is given an upgrade panel, the controller makes its own window from it,
// and ShowUpgrades is tried on that copy.
class GameWindowTest : public windows_test::WindowsTest {};

TEST_F(GameWindowTest, ThePanelStartsHiddenAndFollowsShowUpgrades) {
  auto& data = Data<GameWindow>("Game");
  auto* templ = dynamic_cast<GameWindow*>(data._windowTemplate.Get());
  engine::GameObject& panel = engine::GameObject::Create("Upgrades");
  panel.GetTransform().SetParent(&templ->GetTransform(), false);
  // The reference is set before the controller copies the template. In the copy it has to point to
  // the copied child, or ShowUpgrades would switch the template's panel instead.
  templ->upgradesContainer = &panel;

  auto& c = Controller(&data, {});
  auto* game = c.GetWindow<GameWindow>("Game");
  ASSERT_NE(game, nullptr);
  engine::GameObject* shownPanel = game->upgradesContainer.Get();
  ASSERT_NE(shownPanel, nullptr);
  EXPECT_NE(shownPanel, &panel) << "the window's own copy";
  EXPECT_FALSE(shownPanel->ActiveSelf());

  for (bool state : {true, false, true}) {
    game->ShowUpgrades(state);
    EXPECT_EQ(shownPanel->ActiveSelf(), state);
  }
}

}  // namespace
