// The back button: returns to the previous window, closing the current one by default.
#include "ui/windows/PreviousWindowButton.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/ui/windows/WindowsFixture.h"

namespace {

using windows_test::uim::PreviousWindowButton;

// A settings window is opened over the start window without closing it, and a back button then has
// to return to the start window.
class PreviousWindowButtonTest : public windows_test::WindowsTest {};

TEST_F(PreviousWindowButtonTest, GoesBackClosingTheCurrentWindowAndThenStaysDead) {
  auto& settings = Data("Settings");
  auto& c = Controller(&Data("Start"), {&settings});
  auto* start = c.CurrentWindow();
  c.SetWindow(settings, false);
  auto* opened = c.CurrentWindow();

  engine::GameObject& go = engine::GameObject::Create("Back");
  auto& button = go.AddComponent<engine::ui::Button>();
  // The object is already active here, so the component has to subscribe as soon as it is added.
  auto& back = go.AddComponent<PreviousWindowButton>();
  EXPECT_TRUE(back.closeCurrentWindow);
  button.onClick.Invoke();

  EXPECT_EQ(c.CurrentWindow(), start);
  // There is no Step before this check: going back hides the window at once.
  EXPECT_FALSE(Shown(opened));
  EXPECT_FALSE(button.interactable);
}

}  // namespace
