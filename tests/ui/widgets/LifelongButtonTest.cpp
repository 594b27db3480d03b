// The start and restart buttons: each listens to the Button on its object from before the
// first frame, so a tap reaches its OnClick, and each names itself in what it reports.
#include "ui/widgets/LifelongButton.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "tests/support/EngineFixture.h"
#include "ui/widgets/RestartButton.h"
#include "ui/widgets/StartGameBtn.h"

namespace {

struct Case {
  const char* name;
  bool withButton;
  std::function<LifelongButton&(engine::GameObject&)> add;
  const char* says;  // the one error of a tap (or of the start, without a Button)
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LifelongButtonTest : public testing_support::EngineTest, public testing::WithParamInterface<Case> {};

TEST_P(LifelongButtonTest, ATapReachesItsClickAndEveryReportNamesTheButton) {
  engine::GameObject& go = engine::GameObject::Create("Tap Me");
  engine::ui::Button* button = GetParam().withButton ? &go.AddComponent<engine::ui::Button>() : nullptr;
  GetParam().add(go);
  Step();
  if (button != nullptr) {
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    button->onClick.Invoke();
  }
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{GetParam().says}));
}

LifelongButton& AddRestart(engine::GameObject& go) { return go.AddComponent<RestartButton>(); }
LifelongButton& AddStart(engine::GameObject& go) { return go.AddComponent<StartGameBtn>(); }

INSTANTIATE_TEST_SUITE_P(
    Table, LifelongButtonTest,
    testing::Values(
        Case{"RestartWithoutLevelManager", true, AddRestart,
             "RestartButton on 'Tap Me' finds no LevelManager: add it to the scene's installer"},
        Case{"StartWithoutGameStartup", true, AddStart,
             "StartGameBtn on 'Tap Me' finds no GameStartup: the level scene needs one"},
        Case{"RestartWithoutButton", false, AddRestart,
             "RestartButton on 'Tap Me' finds no Button: add an engine::ui::Button to the object"},
        Case{"StartWithoutButton", false, AddStart,
             "StartGameBtn on 'Tap Me' finds no Button: add an engine::ui::Button to the object"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
