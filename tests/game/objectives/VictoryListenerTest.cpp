/*
 * Follows a victory from its conditions to the win window. The listener subscribes to its
 * conditions when enabled, drops each one that completes, and once none is left raises onVictory
 * and opens the window after a delay. Time advances in whole frames, so the tests can look just
 * before and just after that delay. They also cover disabling in between, conditions already met,
 * missing entries and duplicates, and a missing resource manager or window controller.
 */
#include "game/objectives/VictoryListener.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/objectives/VictoryConditionCompleteAll.h"
#include "game/objectives/VictoryConditionResource.h"
#include "tests/game/economy/EconomyFixture.h"
#include "tests/game/objectives/FakeCompletable.h"
#include "tests/ui/windows/WindowsFixture.h"
#include "util/Exceptions.h"

namespace {

using objectives_test::FakeCompletable;

class VictoryListenerTest : public economy_test::EconomyTest, public windows_test::WindowKit {
 protected:
  FakeCompletable& Objective(const char* name) {
    return engine::GameObject::Create(name).AddComponent<FakeCompletable>();
  }
  std::shared_ptr<VictoryConditionCompleteAll> All(std::initializer_list<FakeCompletable*> objectives) {
    auto c = std::make_shared<VictoryConditionCompleteAll>();
    for (FakeCompletable* o : objectives) c->subobjectives.emplace_back(o);
    return c;
  }
  std::shared_ptr<VictoryConditionResource> GoldAtLeast(int amount) {
    // Called for its effect: it makes sure the resources manager exists before the condition
    // starts to listen. The test for a missing manager therefore builds its condition by hand.
    Resources();
    auto c = std::make_shared<VictoryConditionResource>();
    c->_resourceData = &gold;
    c->_wantedAmount = amount;
    return c;
  }
  // Enabled with its conditions in place, as a loaded level scene has it.
  VictoryListener& Listener(std::vector<std::shared_ptr<VictoryConditionBase>> conditions) {
    engine::GameObject& go = engine::GameObject::Create("Victory");
    // The object is off while the component is added and filled. Otherwise the listener would be
    // enabled with an empty list and would not listen.
    go.SetActive(false);
    auto& listener = go.AddComponent<VictoryListener>();
    listener.conditions = std::move(conditions);
    listener.onVictory.Subscribe([this] { ++victories; });
    go.SetActive(true);
    return listener;
  }
  // Steps whole frames covering the given seconds.
  void Wait(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  int victories = 0;
};

TEST_F(VictoryListenerTest, TheLastCompletionWinsAfterTheDelay) {
  FakeCompletable& a = Objective("a");
  FakeCompletable& b = Objective("b");
  Listener({All({&a}), All({&b})});
  a.Finish();
  // Longer than the win delay, so a win wrongly begun by the first of the two conditions would
  // have shown up.
  Wait(3.0f);
  EXPECT_EQ(victories, 0);
  b.Finish();
  // The delay is bracketed: no win after 84 frames, one after 96. The later wait shows that it
  // does not repeat.
  Wait(1.4f);
  EXPECT_EQ(victories, 0) << "the win waits _winDelay";
  Wait(0.2f);
  EXPECT_EQ(victories, 1);
  Wait(3.0f);
  EXPECT_EQ(victories, 1);
}

TEST_F(VictoryListenerTest, DisablingBeforeTheLastCompletionPreventsTheWinUntilReEnabled) {
  FakeCompletable& a = Objective("a");
  FakeCompletable& b = Objective("b");
  VictoryListener& listener = Listener({All({&a}), All({&b})});
  a.Finish();
  // The first condition is already done and stays dropped, so one remains in the list. The
  // completion of b while disabled is not remembered, and b must finish again after the listener
  // is re-enabled.
  listener.GetGameObject().SetActive(false);
  b.Finish();
  Wait(2.0f);
  EXPECT_EQ(victories, 0);
  EXPECT_EQ(listener.conditions.size(), 1u);

  listener.GetGameObject().SetActive(true);
  b.Finish();
  Wait(2.0f);
  EXPECT_EQ(victories, 1);
}

TEST_F(VictoryListenerTest, WithNoConditionsLeftItDoesNotListenAndNeverWins) {
  // The only entry is null. It is removed when the listener is enabled, and an empty list must not
  // count as everything completed.
  VictoryListener& listener = Listener({nullptr});
  EXPECT_FALSE(listener.IsListening());
  EXPECT_TRUE(listener.conditions.empty());
  Wait(2.0f);
  EXPECT_EQ(victories, 0);
}

TEST_F(VictoryListenerTest, AConditionListedTwiceIsRefused) {
  FakeCompletable& a = Objective("a");
  auto twice = All({&a});
  engine::GameObject& go = engine::GameObject::Create("Victory");
  go.SetActive(false);
  auto& listener = go.AddComponent<VictoryListener>();
  // The same shared condition is listed twice. The object stays off, so the direct call to Listen
  // is the first to meet the duplicate.
  listener.conditions = {twice, twice};
  EXPECT_THROW(listener.Listen(), DuplicateKeyException);
}

TEST_F(VictoryListenerTest, AResourceAlreadyReachedWinsDuringListening) {
  // The amount is reached before the listener exists, so the condition completes while it is being
  // subscribed and the list is already empty on return.
  Resources().SetValuePers("Gold", 50);
  VictoryListener& listener = Listener({GoldAtLeast(50)});
  EXPECT_TRUE(listener.conditions.empty());
  Wait(1.6f);
  EXPECT_EQ(victories, 1);
}

TEST_F(VictoryListenerTest, ACompletedResourceConditionWinsAgainOnEachChangeAtOrAboveTheAmount) {
  Listener({GoldAtLeast(100)});
  struct Case {
    int gold;
    int victoriesAfter;
  };
  // Each change to 100 or more wins, also a fall from 120 to 100, while 40 and 99 do not. The 1.6
  // s wait lets each win arrive before the next change.
  for (const Case& c : {Case{40, 0}, Case{100, 1}, Case{99, 1}, Case{120, 2}, Case{100, 3}}) {
    Resources().SetValuePers("Gold", c.gold);
    Wait(1.6f);
    EXPECT_EQ(victories, c.victoriesAfter) << "gold " << c.gold;
  }
}

TEST_F(VictoryListenerTest, AResourceConditionWithoutAManagerIsReportedAndNeverCompletes) {
  auto condition = std::make_shared<VictoryConditionResource>();
  condition->_resourceData = &gold;
  // An amount of 0 would be met by an empty purse, so only the missing manager can keep this
  // condition from completing.
  condition->_wantedAmount = 0;
  VictoryListener& listener = Listener({condition});
  EXPECT_EQ(listener.conditions.size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PlayerResourcesManager"));
}

TEST_F(VictoryListenerTest, TheWinOpensTheWinWindowAfterTheDelayClosingTheCurrentOne) {
  auto& game = Data("Game");
  auto& win = Data("Win");
  auto& controller = Controller(&game, {&win});
  FakeCompletable& a = Objective("a");
  VictoryListener& listener = Listener({All({&a})});
  // Set after the listener was enabled, which is early enough because both are needed only when
  // the window opens.
  listener._windowsController = &controller;
  listener._winWindowData = &win;
  a.Finish();
  Wait(1.4f);
  EXPECT_EQ(controller.CurrentWindowId(), "Game");
  EXPECT_EQ(listener.WinWindowOpenings(), 0);
  Wait(0.2f);
  EXPECT_EQ(controller.CurrentWindowId(), "Win");
  EXPECT_EQ(listener.WinWindowOpenings(), 1);
  EXPECT_EQ(victories, 1);
  // The current window id changes at once, but which windows are shown is checked one frame later.
  Step();
  EXPECT_FALSE(Shown(Made(controller, "Game"))) << "closed";
  EXPECT_TRUE(Shown(Made(controller, "Win")));
}

TEST_F(VictoryListenerTest, WithoutAControllerTheWinIsCountedAndReported) {
  FakeCompletable& a = Objective("a");
  VictoryListener& listener = Listener({All({&a})});
  a.Finish();
  Wait(1.6f);
  // The opening is counted even though there is no controller to open anything, and onVictory is
  // still raised.
  EXPECT_EQ(listener.WinWindowOpenings(), 1);
  EXPECT_EQ(victories, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "opens no win window"));
}

}  // namespace
