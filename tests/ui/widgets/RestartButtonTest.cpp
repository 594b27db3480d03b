// The restart button loads the start scene, build index 0.
#include "ui/widgets/RestartButton.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/game/progression/ProgressFixture.h"

namespace {

class RestartButtonTest : public progress_test::ProgressTest {};

TEST_F(RestartButtonTest, ATapLoadsTheFirstSceneOfTheBuildList) {
  WriteLevels(2);
  Scenes().SetBuildList({"scenes/L2.scene.json", "scenes/L1.scene.json"});
  ASSERT_TRUE(Scenes().LoadScene("scenes/L1.scene.json"));
  engine::GameObject& go = engine::GameObject::Create("RestartButton");
  auto& button = go.AddComponent<engine::ui::Button>();
  go.AddComponent<RestartButton>();
  Step();
  button.onClick.Invoke();
  Step(3);
  EXPECT_EQ(ActiveScene(), "scenes/L2.scene.json");
}

}  // namespace
