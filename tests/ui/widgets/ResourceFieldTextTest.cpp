// Resource counters: the persistent one with its icon, and the fleeting one.
#include "ui/widgets/ResourceFieldText.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/economy/EconomyFixture.h"
#include "ui/widgets/ResourceFleetingFieldText.h"

namespace {

// Checks that a counter draws its value when enabled, follows changes while enabled, and reports a
// missing reference instead of drawing. Both kinds of counter show the same gold resource, but one
// reads the persistent store and the other the fleeting store, so tests set both to tell them
// apart. The label and icon members point to the parts of the counter made last.
class ResourceFieldTextTest : public economy_test::EconomyTest {
 protected:
  // Wires the counter while its object is inactive, because enabling it is what draws the first
  // text and reads the resource and the manager.
  ResourceFieldText& Counter(const std::string& format) {
    engine::GameObject& go = engine::GameObject::Create("GoldCounter");
    go.SetActive(false);
    label = &go.AddComponent<engine::ui::Text>();
    icon = &engine::GameObject::Create("Icon").AddComponent<engine::ui::Image>();
    icon->sprite = "textures/authored.png";
    auto& counter = go.AddComponent<ResourceFieldText>();
    counter.resourcesManager = &Resources();
    counter.resource = &gold;
    counter.textfield = label;
    counter.iconField = icon;
    counter.format = format;
    go.SetActive(true);
    return counter;
  }
  // Sets neither a format nor an icon, so this counter shows the bare number.
  ResourceFleetingFieldText& FleetingCounter() {
    engine::GameObject& go = engine::GameObject::Create("FleetingCounter");
    go.SetActive(false);
    label = &go.AddComponent<engine::ui::Text>();
    auto& counter = go.AddComponent<ResourceFleetingFieldText>();
    counter.resourcesManager = &Resources();
    counter.resource = &gold;
    counter.textfield = label;
    go.SetActive(true);
    return counter;
  }
  engine::ui::Text* label = nullptr;
  engine::ui::Image* icon = nullptr;
};

TEST_F(ResourceFieldTextTest, ShowsTheValueThroughTheFormatAndFollowsItWhileEnabled) {
  // The value is set before the counter exists, so the first text can only come from drawing on
  // enable: 7 gives x7. Adding 5 then has to reach the label through the change event, giving x12.
  Resources().SetValuePers("Gold", 7);
  ResourceFieldText& counter = Counter("x{0}");
  EXPECT_EQ(label->GetText(), "x7");
  Resources().AddValuePers("Gold", 5);
  EXPECT_EQ(label->GetText(), "x12");

  counter.GetGameObject().SetActive(false);
  // Changed while the counter is disabled, so the label keeps x12 until enabling draws the current
  // 40.
  Resources().SetValuePers("Gold", 40);
  EXPECT_EQ(label->GetText(), "x12");
  counter.GetGameObject().SetActive(true);
  EXPECT_EQ(label->GetText(), "x40");
}

TEST_F(ResourceFieldTextTest, TheResourcesIconReplacesTheAuthoredOneOnlyWhenThereIsOne) {
  const struct {
    const char* resourceIcon;
    const char* shown;
  } cases[] = {{"", "textures/authored.png"}, {"textures/coin.png", "textures/coin.png"}};
  for (const auto& c : cases) {
    // Both cases share the one gold asset, so its icon is replaced before a new counter reads it.
    gold._icon = c.resourceIcon;
    Counter("{0}");
    Step();
    EXPECT_EQ(icon->sprite, c.shown) << "resource icon '" << c.resourceIcon << "'";
  }
}

TEST_F(ResourceFieldTextTest, TheFleetingCounterFollowsTheFleetingStore) {
  // The persistent 99 is a decoy: a counter reading the wrong store would show it instead of 3.
  Resources().SetValuePers("Gold", 99);
  Resources().SetValueFleeting("Gold", 3);
  FleetingCounter();
  EXPECT_EQ(label->GetText(), "3");
  Resources().AddValueFleeting("Gold", 2);
  EXPECT_EQ(label->GetText(), "5");
  Resources().SetValuePers("Gold", 1);
  EXPECT_EQ(label->GetText(), "5");
}

TEST_F(ResourceFieldTextTest, EitherCounterWithoutItsResourceOrManagerSaysWhichAndShowsNothing) {
  struct Case {
    bool fleeting;
    bool resourceSet;
    const char* says;
  };
  const Case cases[] = {
      {false, false, "ResourceFieldText on 'GoldCounter' shows nothing: set 'resource' to a resource asset"},
      {true, false, "ResourceFleetingFieldText on 'FleetingCounter' shows nothing: set 'resource' to a resource asset"},
      {false, true, "ResourceFieldText on 'GoldCounter' shows nothing: no PlayerResourcesManager is loaded; add it "
                    "to the scene's installer"},
      {true, true, "ResourceFleetingFieldText on 'FleetingCounter' shows nothing: no PlayerResourcesManager is "
                   "loaded; add it to the scene's installer"},
  };
  // The counter is first made fully wired, then disabled, robbed of one reference and enabled
  // again, so the error comes from that last enabling. As the log is cleared before the counter is
  // made, an error from the wired start would also break the exact match.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    log.Clear();
    // The casts give both branches one type, so the steps below can work through the shared base.
    ResourceCounterText& counter = c.fleeting ? static_cast<ResourceCounterText&>(FleetingCounter())
                                              : static_cast<ResourceCounterText&>(Counter("{0}"));
    counter.GetGameObject().SetActive(false);
    // The wired counter has already drawn its value; emptying the label lets the last check prove
    // that nothing was drawn afterwards.
    label->SetText("");
    // Exactly one reference is taken away, so the message has to name that one: the manager where
    // resourceSet is true, otherwise the resource.
    if (c.resourceSet) counter.resourcesManager = nullptr;
    else counter.resource = nullptr;
    counter.GetGameObject().SetActive(true);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), (std::vector<std::string>{c.says}));
    EXPECT_EQ(label->GetText(), "");
    counter.GetGameObject().SetActive(false);  // nothing to take off
  }
}

}  // namespace
