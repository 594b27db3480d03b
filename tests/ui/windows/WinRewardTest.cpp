// The win window's reward counts up to the gold earned on the island just won, which lives
// as a fleeting resource: a level started again (or the next one) counts from nothing.
#include "ui/windows/WinReward.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/pickables/Gold.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {

using ToolsAndMechanics::UserInterfaceManager::WinReward;

class WinRewardTest : public economy_test::EconomyTest {
 protected:
  WinReward& MakeReward() {
    auto& go = engine::GameObject::Create("Win");
    go.SetActive(false);
    label = &go.AddComponent<engine::ui::Text>();
    auto& reward = go.AddComponent<WinReward>();
    reward.goldText = label;
    reward.resourcesManager = &Resources();
    return reward;
  }
  engine::ui::Text* label = nullptr;
};

TEST_F(WinRewardTest, ItCountsUpToTheIslandsGoldAndAFreshStartCountsFromNothing) {
  Resources().SetDefaultValue(500);  // carried from earlier islands: not this one's
  Resources().SetValueFleeting(Gold::kLevelGoldKey, 37);
  WinReward& reward = MakeReward();
  reward.GetGameObject().SetActive(true);
  EXPECT_EQ(reward.Earned(), 37);
  EXPECT_EQ(label->GetText(), "+0");
  Step(150);
  EXPECT_EQ(reward.Shown(), 37);
  EXPECT_EQ(label->GetText(), "+37");

  reward.GetGameObject().SetActive(false);
  Levels().OnLevelStartPreLoad();
  reward.GetGameObject().SetActive(true);
  Step(150);
  EXPECT_EQ(reward.Earned(), 0);
  EXPECT_EQ(label->GetText(), "+0");
}

}  // namespace
