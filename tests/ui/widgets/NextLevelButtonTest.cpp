// The win window's next-level button: index advanced and saved, the completed event with
// the next level's number, and the next level loaded.
#include "ui/widgets/NextLevelButton.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "services/analytics/EventSender.h"
#include "tests/game/progression/ProgressFixture.h"

namespace {

using AnalyticsInitializer::Events::EventSender;

// Taps the next-level button and follows the effects through the level index, the save file, the
// log, the analytics service and the loaded scene. CompletedEvents stands in as that service and
// counts the completed events. A test writes the previous run first, then makes the level manager,
// then the button that is wired to it.
class CompletedEvents final : public AnalyticsInitializer::IAnalyticsService {
 public:
  void LevelStarted(int) override {}
  void LevelCompleted() override { ++completed; }
  int completed = 0;
};

class NextLevelButtonTest : public progress_test::ProgressTest {
 protected:
  NextLevelButtonTest() { EventSender::SetService(events); }
  // EventSender keeps its service and its started flag in static state, so both are reset here to
  // keep them from reaching the next test.
  ~NextLevelButtonTest() override {
    EventSender::SetService(nullptr);
    EventSender::SetLevelStartedEventSended(false);
  }

  // The Button component and the level manager are in place before the object is enabled, so the
  // next-level button finds both when it wakes.
  NextLevelButton& Button(LevelManager& levels) {
    engine::GameObject& go = engine::GameObject::Create("NextLevelButton");
    go.SetActive(false);
    go.AddComponent<engine::ui::Button>();
    auto& next = go.AddComponent<NextLevelButton>();
    next._levelManager = &levels;
    go.SetActive(true);
    return next;
  }

  std::shared_ptr<CompletedEvents> events = std::make_shared<CompletedEvents>();
};

TEST_F(NextLevelButtonTest, AdvancesTheSavedLevelReportsItAndLoadsTheNextScene) {
  // Index 0 becomes 1, which is reported as level 2 and loads the second scene. Index 2 becomes 3,
  // reported as level 4; with three levels the scenes wrap around, so 3 leads back to the first
  // one while the index keeps growing.
  const struct {
    int savedIndex;
    const char* reportedName;
    const char* scene;
  } cases[] = {{0, "Sending Level002 COMPLETED", "scenes/L2.scene.json"},
               {2, "Sending Level004 COMPLETED", "scenes/L1.scene.json"}};
  auto levels = WriteLevels(3);
  for (const auto& c : cases) {
    SavePreviousRun(c.savedIndex);
    LevelManager& manager = KeptLevelManager(levels);
    NextLevelButton& next = Button(manager);
    next.Button()->onClick.Invoke();
    EXPECT_EQ(manager.GetCurrentLevelNumber(), c.savedIndex + 1);
    EXPECT_EQ(SaveFile()["LevelData"]["LevelIndex"], c.savedIndex + 1) << "saved at once";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.reportedName)) << "index " << c.savedIndex;
    // The index and the file were checked before any frame ran; the scene change needs these
    // frames to finish.
    Step(3);
    EXPECT_EQ(ActiveScene(), c.scene) << "index " << c.savedIndex;
    engine::DestroyImmediate(manager.GetGameObject());
  }
  EXPECT_EQ(events->completed, 2);
}

TEST_F(NextLevelButtonTest, ADoubleTapAdvancesOneLevel) {
  auto levels = WriteLevels(3);
  SavePreviousRun(0);
  LevelManager& manager = KeptLevelManager(levels);
  NextLevelButton& next = Button(manager);
  next.Button()->onClick.Invoke();
  // No frame runs between the two taps, so the second comes before the next scene can take over.
  next.Button()->onClick.Invoke();
  EXPECT_EQ(manager.GetCurrentLevelNumber(), 1);
  EXPECT_EQ(events->completed, 1);
  EXPECT_FALSE(next.Button()->IsInteractable());
  // Hiding and showing the object is what makes the button usable again after a tap.
  next.GetGameObject().SetActive(false);
  next.GetGameObject().SetActive(true);
  EXPECT_TRUE(next.Button()->IsInteractable()) << "shown again, it can be tapped again";
}

}  // namespace
