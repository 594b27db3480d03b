// The button that opens a window: with closing it goes dead until enabled again.
#include "ui/windows/OpenWindowButton.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/ui/windows/WindowsFixture.h"

namespace {

using windows_test::uim::OpenWindowButton;
using windows_test::uim::WindowData;

// A button that opens a window is tapped, and the tests look at the window the controller then
// reports and at whether the button still reacts. MakeButton wires the component while its object
// is inactive, then wakes it and keeps the Button for Tap, so a second call redirects Tap to the
// newer one.
class OpenWindowButtonTest : public windows_test::WindowsTest {
 protected:
  OpenWindowButton& MakeButton(WindowData& target, bool close) {
    engine::GameObject& go = engine::GameObject::Create("OpenButton");
    go.SetActive(false);
    button = &go.AddComponent<engine::ui::Button>();
    auto& open = go.AddComponent<OpenWindowButton>();
    open.window = &target;
    open.closeCurrentWindow = close;
    go.SetActive(true);
    return open;
  }
  void Tap() { button->onClick.Invoke(); }

  engine::ui::Button* button = nullptr;
};

TEST_F(OpenWindowButtonTest, OpensItsWindowAndStaysDeadAfterAClosingOpenUntilEnabledAgain) {
  const struct {
    bool close;
    bool interactableAfter;
  } cases[] = {{false, true}, {true, false}};
  for (const auto& k : cases) {
    WindowData& start = Data("Start");
    WindowData& game = Data("Game");
    auto& c = Controller(&start, {&game});
    OpenWindowButton& open = MakeButton(game, k.close);
    Tap();
    Step();
    EXPECT_EQ(c.CurrentWindowId(), "Game") << "close " << k.close;
    EXPECT_EQ(button->interactable, k.interactableAfter) << "close " << k.close;

    // Disabling and enabling the object stands for its window being hidden and shown again, which
    // must revive a dead button.
    open.GetGameObject().SetActive(false);
    open.GetGameObject().SetActive(true);
    EXPECT_TRUE(button->interactable);
    engine::DestroyImmediate(open.GetGameObject());
    // A controller that finds another one alive removes itself, so the old one has to go before
    // the next case creates its own.
    engine::DestroyImmediate(c.GetGameObject());
  }
}

TEST_F(OpenWindowButtonTest, WithoutAControllerItSaysSo) {
  MakeButton(Data("Game"), true);
  Tap();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "there is no WindowsController"));
}

TEST_F(OpenWindowButtonTest, AHiddenButtonDoesNotListen) {
  WindowData& game = Data("Game");
  auto& c = Controller(&Data("Start"), {&game});
  OpenWindowButton& open = MakeButton(game, false);
  open.GetGameObject().SetActive(false);
  // The event is fired directly, so the window stays the same only if the hidden component has
  // unsubscribed.
  Tap();
  EXPECT_EQ(c.CurrentWindowId(), "Start");
}

}  // namespace
