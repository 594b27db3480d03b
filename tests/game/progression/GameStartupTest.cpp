// Level start-up: the window it opens, the tornado it initialises and the level-started
// event; the start button initialises the tornado once more.
#include "game/progression/GameStartup.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/di/Container.h"
#include "engine/ui/Button.h"
#include "services/analytics/EventSender.h"
#include "tests/game/tornado/CaptureFixture.h"
#include "tests/ui/windows/WindowsFixture.h"
#include "ui/widgets/StartGameBtn.h"

namespace {

using AnalyticsInitializer::Events::EventSender;
using capturetest::UpgradeKeys;

// Stands in for the analytics service and keeps the reported numbers in order, so a test can check
// both their values and that no extra event was sent.
class StartedEvents final : public AnalyticsInitializer::IAnalyticsService {
 public:
  void LevelStarted(int levelNumber) override { started.push_back(levelNumber); }
  void LevelCompleted() override {}
  std::vector<int> started;
};

class GameStartupTest : public capturetest::CaptureTest, public windows_test::WindowKit {
 protected:
  // The service and the sent mark are set through static calls on EventSender and so outlast one
  // fixture; the destructor puts both back, or the next test would begin with this one's state.
  // The capacity counter serves as the sign that the tornado was initialised.
  GameStartupTest() {
    EventSender::SetService(events);
    EventSender::SetLevelStartedEventSended(false);
    engine::GameObject& game = engine::GameObject::Create("Levels");
    levels = &game.AddComponent<LevelManager>();
    hurricane->onCapacityChange.Subscribe([this] { ++capacityChanges; });
  }
  ~GameStartupTest() override {
    EventSender::SetService(nullptr);
    EventSender::SetLevelStartedEventSended(false);
  }

  // The start-up of a level whose controller shows `first`; it wakes now and starts on the
  // next frame.
  GameStartup& Startup(windows_test::uim::WindowData& first, windows_test::uim::WindowData& open) {
    // Both arguments may be the same window data, which gives a level whose game window is already
    // showing. The start-up is built switched off so that its references are set before it wakes.
    controller = &Controller(&first, {&open});
    engine::GameObject& go = engine::GameObject::Create("GameStartup");
    go.SetActive(false);
    auto& startup = go.AddComponent<GameStartup>();
    startup._hurricane = hurricane;
    startup._windowsController = controller;
    startup._levelManager = levels;
    startup._gameWindowData = &open;
    go.SetActive(true);
    return startup;
  }

  std::shared_ptr<StartedEvents> events = std::make_shared<StartedEvents>();
  LevelManager* levels = nullptr;
  windows_test::uim::WindowsController* controller = nullptr;
  int capacityChanges = 0;
};

TEST_F(GameStartupTest, BeforeTheFirstFrameItOpensTheWindowStartsTheTornadoAndReportsLevelOne) {
  auto& start = Data("Start");
  auto& game = Data("Game");
  Startup(start, game);
  EXPECT_EQ(capacityChanges, 0) << "nothing before its first frame";
  // The start-up runs its start on the first frame after waking; everything checked below comes
  // from that one run.
  Step(2);
  EXPECT_EQ(controller->CurrentWindowId(), "Game");
  EXPECT_FALSE(Shown(Made(*controller, "Start"))) << "the first window was closed";
  EXPECT_EQ(capacityChanges, 1) << "initialised once";
  EXPECT_EQ(events->started, (std::vector<int>{1})) << "a fresh save: index 0, shown as 1";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Sending Level001 STARTED"));
}

TEST_F(GameStartupTest, TheSavedIndexGivesTheReportedNumber) {
  // The saved index counts from 0 and the reported number from 1, so 4 is sent as 5.
  GameSaver::Save().LevelData.LevelIndex = 4;
  auto& start = Data("Start");
  Startup(start, start);
  Step(2);
  EXPECT_EQ(events->started, (std::vector<int>{5}));
  EXPECT_EQ(controller->CurrentWindowId(), "Start") << "already showing: left as it is";
}

TEST_F(GameStartupTest, TheStartButtonInitialisesTheTornadoAgainThroughTheInjectedStartUp) {
  auto& start = Data("Start");
  GameStartup& startup = Startup(start, start);
  Step(2);
  // The container is filled by hand with just the start-up, the one thing the button is given
  // here.
  engine::Container levelServices;
  levelServices.BindInstance(startup);
  engine::GameObject& go = engine::GameObject::Create("StartGameButton");
  auto& button = go.AddComponent<engine::ui::Button>();
  // In a window template: no reference into the level, the level's container gives it one.
  levelServices.Inject(go.AddComponent<StartGameBtn>());
  // The button component needs a frame to start before a click can reach it. The counter is
  // cleared afterwards because the level's own start has already raised it once.
  Step();
  capacityChanges = 0;
  button.onClick.Invoke();
  EXPECT_EQ(capacityChanges, 1);
  EXPECT_EQ(events->started.size(), 1u) << "no second started event";

  // Still subscribed once: an upgrade applies its capacity once.
  capacityChanges = 0;
  // The upgrade costs gold, so the purse is filled first. Had the second initialisation subscribed
  // the tornado again, this one upgrade would raise the counter to 2.
  resources->SetDefaultValue(100);
  upgrades->TryUpgrade(UpgradeKeys::Capacity);
  EXPECT_EQ(capacityChanges, 1);
  EXPECT_EQ(hurricane->CapacityMax(), statsConfig->Capacity[1]);
  // The Capacity upgrade widens the catch volume too: its radius comes from the same level of the
  // configuration.
  EXPECT_FLOAT_EQ(catchVolume->radius, statsConfig->CatchRadius[1]);
}

TEST_F(GameStartupTest, MissingReferencesAreEachReportedAndNothingIsLookedUpInTheirPlace) {
  engine::GameObject& go = engine::GameObject::Create("GameStartup");
  // The component is added to an active object with none of its fields set. The fixture's tornado
  // and LevelManager both exist in the scene, so a search for them would succeed and show up in
  // the checks below.
  go.AddComponent<GameStartup>();
  Step(2);
  // Each text is a part of the error that tells the user what to add or set; rewording those
  // messages means changing these as well.
  for (const char* fix : {"add a WindowsController to the scene's UI", "set _hurricane to the level's tornado",
                          "finds no LevelManager: add it to the scene's installer"})
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, fix)) << fix;
  EXPECT_EQ(capacityChanges, 0) << "the loaded tornado is not taken in place of the authored one";
  EXPECT_TRUE(events->started.empty());
}

}  // namespace
