// The window manager: start-up, switching with and without closing, "back", the asset and
// id forms of opening, the closing delay and the reported authoring mistakes.
#include "ui/windows/WindowsController.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/ui/windows/WindowsFixture.h"
#include "ui/windows/GameWindow.h"
#include "util/Exceptions.h"

namespace {

using windows_test::uim::GameWindow;
using windows_test::uim::Window;
using windows_test::uim::WindowData;
using windows_test::uim::WindowNotFoundException;
using windows_test::uim::WindowsController;

// Windows built by the fixture are opened, switched and closed through a controller, and the tests
// compare its current, previous and last window. CurrentWindow gives the target as soon as a
// switch is requested, while LastWindow keeps the old window until its closing delay has run out,
// so tests of closing switches step frames before they look. Only one controller can live at a
// time, which is why the loops destroy theirs before the next case.
class WindowsControllerTest : public windows_test::WindowsTest {};

TEST_F(WindowsControllerTest, StartShowsTheFirstWindowAndCreatesTheRestHidden) {
  WindowData& start = Data("Start");
  WindowData& game = Data("Game", true);
  WindowData& win = Data("Win");
  WindowsController& c = Controller(&start, {&game, &win});

  Window* shown = c.CurrentWindow();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(NameOf(shown), "Start");
  EXPECT_TRUE(shown->IsFocus);
  EXPECT_TRUE(shown->GetGameObject().ActiveInHierarchy());
  // The window is created as a child of the controller's object, so destroying that object takes
  // its windows with it.
  EXPECT_EQ(&shown->GetTransform().Parent()->GetGameObject(), &c.GetGameObject());
  EXPECT_EQ(c.CurrentWindowId(), "Start");
  EXPECT_EQ(c.PreviousWindow(), nullptr);

  ASSERT_EQ(c.Windows().count("Game"), 1u) << "created at start";
  EXPECT_FALSE(Shown(c.Windows().at("Game").Get())) << "and hidden until first opened";
  EXPECT_EQ(c.Windows().count("Win"), 0u) << "created on demand";

  // Two entries were passed in, and start-up appends the first window's data behind them.
  ASSERT_EQ(c.windowsData.size(), 3u) << "the first window joins the known ones";
  EXPECT_EQ(c.windowsData.back().Get(), &start);
  EXPECT_EQ(WindowsController::Instance(), &c);
}

TEST_F(WindowsControllerTest, WithoutAFirstWindowNothingIsShown) {
  WindowsController& c = Controller(nullptr, {&Data("Game")});
  EXPECT_EQ(c.CurrentWindow(), nullptr);
  EXPECT_EQ(c.CurrentWindowId(), "");
}

TEST_F(WindowsControllerTest, SwitchingWithAndWithoutClosing) {
  // Only the old window's visibility depends on the flag; in both cases it loses focus and becomes
  // the previous window.
  const struct {
    bool close;
    bool oldStaysShown;
  } cases[] = {{false, true}, {true, false}};
  for (const auto& k : cases) {
    WindowData& start = Data("Start");
    WindowData& game = Data("Game");
    WindowsController& c = Controller(&start, {&game});
    Window* first = c.CurrentWindow();
    c.SetWindow(game, k.close);
    // A closing switch can end on a later frame, so one frame passes before the old window is
    // checked.
    Step();
    EXPECT_EQ(NameOf(c.CurrentWindow()), "Game") << "close " << k.close;
    EXPECT_TRUE(Shown(c.CurrentWindow()));
    EXPECT_TRUE(c.CurrentWindow()->IsFocus);
    EXPECT_EQ(Shown(first), k.oldStaysShown) << "close " << k.close;
    EXPECT_FALSE(first->IsFocus);
    EXPECT_EQ(c.PreviousWindow(), first);
    engine::DestroyImmediate(c.GetGameObject());
  }
}

TEST_F(WindowsControllerTest, BackWithClosingHidesTheWindowOpenedOnTopAndRepeatedBackAlternates) {
  WindowData& start = Data("Start");
  WindowData& pause = Data("Pause");
  WindowsController& c = Controller(&start, {&pause});
  Window* below = c.CurrentWindow();
  // Opened without closing, so both windows are visible and going back has one to hide.
  c.SetWindow(pause, false);
  Window* top = c.CurrentWindow();
  ASSERT_TRUE(Shown(below));

  c.SetPreviousWindow(true);
  EXPECT_EQ(c.CurrentWindow(), below);
  EXPECT_FALSE(Shown(top)) << "hidden at once, no closing animation";
  EXPECT_TRUE(below->IsFocus);
  EXPECT_EQ(c.PreviousWindow(), top);

  // Going back swaps current and previous, so a second call returns to the window just left:
  // below, top, below, top.
  c.SetPreviousWindow(true);
  EXPECT_EQ(c.CurrentWindow(), top);
  EXPECT_FALSE(Shown(below));
}

TEST_F(WindowsControllerTest, BackBeforeAnySwitchIsReportedAndChangesNothing) {
  WindowsController& c = Controller(&Data("Start"), {});
  Window* shown = c.CurrentWindow();
  c.SetPreviousWindow(true);
  EXPECT_EQ(c.CurrentWindow(), shown);
  EXPECT_TRUE(Shown(shown));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no previous window"));
}

TEST_F(WindowsControllerTest, AClosingSwitchWaitsForTheClosingAnimationInRealTime) {
  // Half a second is 30 frames: the window is still closing after 29 and gone after 31. Frame 30
  // is left out because rounding can put the end on either side of it. Even a closing time of 0
  // takes one frame.
  const struct {
    float closeAnimTime;
    int stillClosingAfter;  // frames of 1/60 s, with the game paused
    int switchedAfter;
  } cases[] = {{0.0f, 0, 1}, {0.5f, 29, 31}};
  for (const auto& k : cases) {
    // The time scale is global, so it is set to 0 for each case and put back to 1 before the case
    // ends.
    engine::Time::SetTimeScale(0.0f);
    WindowData& start = Data("Start", false, k.closeAnimTime);
    WindowData& game = Data("Game");
    WindowsController& c = Controller(&start, {&game});
    Window* old = c.CurrentWindow();
    c.SetWindow(game, true);
    EXPECT_EQ(NameOf(c.CurrentWindow()), "Game") << "the switch is under way";
    Step(k.stillClosingAfter);
    EXPECT_EQ(c.LastWindow(), old) << "close time " << k.closeAnimTime << ": still closing";
    EXPECT_TRUE(Shown(old));
    Step(k.switchedAfter - k.stillClosingAfter);
    EXPECT_EQ(NameOf(c.LastWindow()), "Game") << "close time " << k.closeAnimTime;
    EXPECT_FALSE(Shown(old));
    EXPECT_TRUE(Shown(c.CurrentWindow()));
    engine::Time::SetTimeScale(1.0f);
    engine::DestroyImmediate(c.GetGameObject());
  }
}

TEST_F(WindowsControllerTest, ReopeningTheCurrentWindowByAssetDoesNothingButByIdSwitchesAgain) {
  // A closing time of 0 is not the same as none: from 0 upwards the fixture adds the Animator this
  // test listens to, while its default of -1 adds nothing.
  WindowData& start = Data("Start", false, 0.0f);
  WindowsController& c = Controller(&start, {});
  Window* shown = c.CurrentWindow();
  auto* animator = shown->GetComponent<engine::Animator>();
  std::vector<bool> openStates;
  // Subscribed after start-up, so the window's first opening is not recorded.
  animator->onBoolChanged.Subscribe([&](const std::string&, bool v) { openStates.push_back(v); });

  c.SetWindow(start, true);
  Step(2);
  EXPECT_TRUE(openStates.empty());
  EXPECT_EQ(c.PreviousWindow(), nullptr);

  // The asset form stops when the window is already current; the id form goes through the whole
  // switch, so the window closes and reopens.
  c.SetWindow("Start", true);
  Step(2);
  EXPECT_EQ(openStates, (std::vector<bool>{false, true})) << "closes, then opens again";
  EXPECT_EQ(c.CurrentWindow(), shown);
  EXPECT_EQ(c.PreviousWindow(), shown) << "the window became its own previous one";
  EXPECT_TRUE(Shown(shown));
}

TEST_F(WindowsControllerTest, OpeningByIdCreatesTheWindowFromTheKnownList) {
  WindowsController& c = Controller(&Data("Start"), {&Data("Win")});
  // "Win" isn't marked for creation at start, so this call has to build it from its data before
  // showing it.
  c.SetWindow("Win", false);
  EXPECT_EQ(c.CurrentWindowId(), "Win");
  EXPECT_TRUE(Shown(c.CurrentWindow()));
}

TEST_F(WindowsControllerTest, UnknownWindowsAreReportedInTheManagersOwnWords) {
  WindowData& start = Data("Start");
  WindowData& stranger = Data("Shop");
  WindowsController& c = Controller(&start, {});
  Window* shown = c.CurrentWindow();

  // An unknown asset is reported in the log and leaves the current window alone, whereas the id
  // forms below throw. The expected Russian text says that no window with that Id was found.
  c.SetWindow(stranger, true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Не найдено окно с Id 'Shop'"));
  EXPECT_EQ(c.CurrentWindow(), shown);
  EXPECT_EQ(c.Windows().count("Shop"), 0u);

  // An empty id gets no special treatment: it fails like any other unknown one, with nothing
  // between the quotes.
  for (const char* id : {"Shop", ""}) {
    try {
      c.GetWindow(id);
      // The checks sit in the catch block, so without this line a call that returned normally
      // would pass unnoticed.
      ADD_FAILURE() << "GetWindow('" << id << "') did not throw";
    } catch (const WindowNotFoundException& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Не найдено окно с Id '") + id + "'");
    }
    EXPECT_THROW(c.SetWindow(std::string(id), true), WindowNotFoundException);
  }
  EXPECT_EQ(c.CurrentWindow(), shown);
}

TEST_F(WindowsControllerTest, ARepeatedIdIsReportedAndTheFirstWindowKeepsIt) {
  WindowData& start = Data("Start");
  WindowData& twin = Data("Start", true);
  // Both assets share the id "Start", so a different asset name shows that the message points to
  // the duplicate.
  twin.SetName("StartCopy.window");
  WindowsController& c = Controller(&start, {&twin});
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Повторяющийся")) << "start-up skips ids it has";
  // Start-up passed over the twin silently although it is marked for creation; asking for it
  // explicitly is what gets reported.
  c.CreateWindow(twin);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Повторяющийся Id 'Start' в объекте 'StartCopy.window'"));
  EXPECT_EQ(c.Windows().at("Start").Get(), c.CurrentWindow());
  // A single child means that the rejected duplicate left no second window object behind.
  EXPECT_EQ(c.GetTransform().Children().size(), 1u);
}

TEST_F(WindowsControllerTest, AMissingWindowIsAnArgumentError) {
  WindowsController& c = Controller(&Data("Start"), {});
  try {
    // The cast picks the overload taking a Window pointer; a bare nullptr could match others as
    // well.
    c.SetWindow(static_cast<Window*>(nullptr), true);
    ADD_FAILURE() << "no throw";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "window");
  }
}

TEST_F(WindowsControllerTest, GetWindowOfASubtypeIsNoneForAPlainWindow) {
  WindowsController& c = Controller(&Data("Start"), {&Data<GameWindow>("Game")});
  // An existing window of another type gives null, unlike an unknown id, which throws in the plain
  // GetWindow.
  EXPECT_EQ(c.GetWindow<GameWindow>("Start"), nullptr);
  GameWindow* game = c.GetWindow<GameWindow>("Game");
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(&c.GetWindow("Game"), game) << "the same window, not a second one";
  EXPECT_EQ(c.Windows().size(), 2u);
}

TEST_F(WindowsControllerTest, ASecondControllerRemovesItselfWhileTheFirstLives) {
  WindowsController& first = Controller(&Data("Start"), {});
  WindowsController& second = Controller(&Data("Other"), {});
  EXPECT_EQ(WindowsController::Instance(), &first);
  EXPECT_EQ(second.CurrentWindow(), nullptr) << "it stopped before showing anything";
  // The Ref is taken while the object still exists, since the plain reference can't be used after
  // it is destroyed. The removal takes effect during the next frame, and the Ref then reads as
  // null.
  const engine::Ref<engine::GameObject> secondObject(&second.GetGameObject());
  Step();
  EXPECT_TRUE(IsNull(secondObject));

  // Destroying the first controller must clear Instance, or a later one would find a dead
  // controller and remove itself.
  engine::DestroyImmediate(first.GetGameObject());
  EXPECT_EQ(WindowsController::Instance(), nullptr);
}

}  // namespace
