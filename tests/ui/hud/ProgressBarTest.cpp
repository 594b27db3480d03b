// The progress bar reads and writes its slider, found below it when not authored; without
// a slider it says how to fix the template and reads 0. It shows how many pieces are left
// and fades while the tornado is near it on screen.
#include <gtest/gtest.h>

#include "HudKit.h"
#include "support/EngineFixture.h"

namespace hudtest {
namespace {

class ProgressBarTest : public testing_support::EngineTest {
 protected:
  HudKit hud;

  // A bar over the origin with a count label and a fade group, as the HUD's template has.
  ProgressBar& CountingBar() {
    ProgressBar& bar = *engine::Instantiate(*hud.barTemplate).GetComponent<ProgressBar>();
    engine::GameObject& label = engine::GameObject::Create("left");
    label.GetTransform().SetParent(&bar.GetTransform(), false);
    bar._leftText = &label.AddComponent<engine::ui::Text>();
    bar._leftShown = &label;
    bar._fade = &bar.GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    bar.Link(&zone.GetTransform(), {0.0f, 1.0f, 0.0f});
    return bar;
  }
  engine::GameObject& zone = engine::GameObject::Create("Zone");
  engine::GameObject& tornado = engine::GameObject::Create("Tornado");
};

TEST_F(ProgressBarTest, ValueGoesThroughTheSliderBelowIt) {
  ProgressBar& bar = *engine::Instantiate(*hud.barTemplate).GetComponent<ProgressBar>();
  ASSERT_TRUE(IsNotNull(bar._slider));
  bar.SetValue(0.375f);
  EXPECT_FLOAT_EQ(bar._slider->Value(), 0.375f);
  EXPECT_FLOAT_EQ(bar.Value(), 0.375f);
  bar.SetValue(1.5f);
  EXPECT_FLOAT_EQ(bar.Value(), 1.0f) << "the slider keeps its range";
}

TEST_F(ProgressBarTest, WithAFillTweenTheSliderEasesToEachNewValueAndSettingItAgainDoesNotRestart) {
  ProgressBar& bar = *engine::Instantiate(*hud.barTemplate).GetComponent<ProgressBar>();
  auto& fill = bar._slider->GetGameObject().AddComponent<TweenComponents::SliderValueTween>();
  fill.SetDuration(0.25f);
  bar._fillTween = &fill;
  bar.SetValue(0.5f);
  EXPECT_FLOAT_EQ(bar.Value(), 0.5f) << "what the zone set, at once";
  EXPECT_FLOAT_EQ(bar._slider->Value(), 0.0f) << "the slider is on its way";
  for (int i = 0; i < 6; ++i) {
    bar.SetValue(0.5f);  // as a zone does every frame
    Step();
  }
  const float halfway = bar._slider->Value();
  EXPECT_GT(halfway, 0.05f);
  EXPECT_LT(halfway, 0.5f);
  for (int i = 0; i < 30; ++i) {
    bar.SetValue(0.5f);
    Step();
  }
  EXPECT_FLOAT_EQ(bar._slider->Value(), 0.5f) << "a value set again each frame does not hold the fill back";
  bar.SetValue(3.0f);
  EXPECT_FLOAT_EQ(bar.Value(), 1.0f) << "within the slider's range";
  Step(30);
  EXPECT_FLOAT_EQ(bar._slider->Value(), 1.0f);
  bar.SetValue(0.0f);  // a zone that refills
  Step(30);
  EXPECT_FLOAT_EQ(bar._slider->Value(), 0.0f);
  // A site taking a block every frame: the fill under way ends, then one goes to the newest.
  const auto frame = [&] {
    Step();
    bar.UpdatePosition();  // as the HUD does after every frame
  };
  for (int i = 1; i <= 10; ++i) {
    bar.SetValue(0.05f * static_cast<float>(i));
    frame();
  }
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_FLOAT_EQ(bar._slider->Value(), 0.5f);
  EXPECT_FLOAT_EQ(bar.Value(), 0.5f);
}

TEST_F(ProgressBarTest, ABarWithoutASliderIsLoggedAndReadsZero) {
  engine::GameObject& go = engine::GameObject::Create("Bare");
  go.SetActive(false);
  ProgressBar& bar = go.AddComponent<ProgressBar>();
  go.SetActive(true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Slider"));
  bar.SetValue(0.5f);
  EXPECT_FLOAT_EQ(bar.Value(), 0.0f);
}

TEST_F(ProgressBarTest, TheCountOfPiecesLeftIsShownOnlyOnceItIsKnown) {
  ProgressBar& bar = CountingBar();
  bar.Awake();
  EXPECT_FALSE(bar._leftShown->ActiveSelf()) << "a bar nobody counts for shows no count";
  struct Case {
    int left;
    bool shown;
    const char* text;
  };
  for (const Case c : {Case{3, true, "3 left"}, Case{1, true, "1 left"}, Case{0, true, "0 left"}, Case{-1, false, ""}}) {
    bar.SetLeft(c.left);
    EXPECT_EQ(bar.Left(), c.left);
    EXPECT_EQ(bar._leftShown->ActiveSelf(), c.shown) << c.left;
    if (c.shown) {
      EXPECT_EQ(bar._leftText->text, c.text);
    }
  }
}

TEST_F(ProgressBarTest, ABrokenCountFormatIsWarnedAndTheCountShownPlain) {
  ProgressBar& bar = CountingBar();
  bar.leftFormat = "{1} left";
  bar.SetLeft(4);
  EXPECT_EQ(bar._leftText->text, "4");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "leftFormat"));
}

TEST_F(ProgressBarTest, ASitesNeedsFillTheSlotsInOrderAndHideWhatIsUnused) {
  ProgressBar& bar = CountingBar();
  engine::GameObject& row = engine::GameObject::Create("needs");
  row.GetTransform().SetParent(&bar.GetTransform(), false);
  bar._needsShown = &row;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& slot = engine::GameObject::Create("slot");
    slot.GetTransform().SetParent(&row.GetTransform(), false);
    bar._needSlots.emplace_back(&slot);
    bar._needIcons.emplace_back(&slot.AddComponent<engine::ui::Image>());
    engine::GameObject& count = engine::GameObject::Create("count");
    count.GetTransform().SetParent(&slot.GetTransform(), false);
    bar._needCounts.emplace_back(&count.AddComponent<engine::ui::Text>());
  }
  using Need = ProgressBar::Need;
  const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  struct Case {
    std::vector<Need> needs;
    int shown;
  };
  const Case cases[] = {{{{red, 5}, {blue, 2}}, 2},
                        {{{blue, 1}}, 1},
                        {{{red, 1}, {blue, 2}, {red, 3}, {blue, 4}}, 3},  // more types than slots
                        {{}, 0}};
  for (const Case& c : cases) {
    bar.SetNeeds(c.needs);
    EXPECT_EQ(bar.NeedsShown(), c.shown);
    EXPECT_EQ(row.ActiveSelf(), c.shown > 0);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(bar._needSlots[i]->ActiveSelf(), i < c.shown);
      if (i >= c.shown) continue;
      EXPECT_EQ(bar._needIcons[i]->color, c.needs[i].color);
      EXPECT_EQ(bar._needCounts[i]->text, std::to_string(c.needs[i].count));
    }
  }
}

TEST_F(ProgressBarTest, TheBarFadesWhileTheTornadoIsNearItOnScreen) {
  ProgressBar& bar = CountingBar();
  bar.SetFadeTarget(&tornado.GetTransform());
  struct Case {
    glm::vec3 tornadoAt;
    float alpha;
  };
  // The camera looks at the origin from 20 m up and back; the bar hangs 1 m over the zone.
  for (const Case c : {Case{{0, 0, 0}, 0.25f}, Case{{0.5f, 0, 0.5f}, 0.25f}, Case{{30, 0, 0}, 1.0f},
                       Case{{0, 0, 0}, 0.25f}}) {
    tornado.GetTransform().SetPosition(c.tornadoAt);
    bar.UpdatePosition();
    EXPECT_FLOAT_EQ(bar._fade->Alpha(), c.alpha) << c.tornadoAt.x;
  }
  bar._fade = nullptr;
  bar.UpdatePosition();  // a bar without a fade group just follows its zone
}

}  // namespace
}  // namespace hudtest
