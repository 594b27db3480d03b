// The capacity counter's label: the two numbers through its format below the maximum, the
// full label from the maximum on, and a format that cannot take them logged, not thrown.
#include <gtest/gtest.h>

#include "HudKit.h"
#include "support/EngineFixture.h"

namespace hudtest {
namespace {

class UICapacityTest : public testing_support::EngineTest {
 protected:
  UICapacity& Counter() {
    engine::GameObject& go = engine::Instantiate(*hud.capacityTemplate);
    return *go.GetComponent<UICapacity>();
  }
  static std::string Label(const UICapacity& c) { return c.textField->GetText(); }

  HudKit hud;
};

TEST_F(UICapacityTest, ShowsTheNumbersBelowTheMaximumAndFullFromIt) {
  struct Case {
    int used;
    int max;
    const char* shown;
  };
  UICapacity& counter = Counter();
  for (const Case c : {Case{9, 10, "9/10"}, Case{10, 10, "Full"}, Case{0, 25, "0/25"}, Case{12, 10, "Full"}}) {
    SCOPED_TRACE(testing::Message() << c.used << " of " << c.max);
    counter.UpdateText(c.used, c.max);
    EXPECT_EQ(Label(counter), c.shown);
  }
}

TEST_F(UICapacityTest, UsesTheAuthoredTexts) {
  UICapacity& counter = Counter();
  counter._format = "{1} max, {0} in";
  counter._strFull = "MAX";
  counter.UpdateText(3, 8);
  EXPECT_EQ(Label(counter), "8 max, 3 in");
  counter.UpdateText(8, 8);
  EXPECT_EQ(Label(counter), "MAX");
}

TEST_F(UICapacityTest, AFormatThatCannotTakeTheNumbersIsLoggedAndTheLabelKept) {
  UICapacity& counter = Counter();
  counter.UpdateText(1, 10);
  counter._format = "{0}/{2}";
  EXPECT_NO_THROW(counter.UpdateText(2, 10));
  EXPECT_EQ(Label(counter), "1/10");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "_format"));
}

}  // namespace
}  // namespace hudtest
