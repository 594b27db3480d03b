#include <gtest/gtest.h>

#include "engine/scene/CallbackList.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace callbacktest {

class Door : public engine::Component {
 public:
  int opened = 0;
  void Open() { ++opened; }
  static void Describe(engine::TypeInfo<Door>& t) {
    t.Base<engine::Component>();
    t.Method<&Door::Open>("Open");
  }
};

class Button : public engine::Component {
 public:
  engine::CallbackList onClick;
  static void Describe(engine::TypeInfo<Button>& t) {
    t.Base<engine::Component>();
    t.Field("onClick", &Button::onClick);
  }
};

}  // namespace callbacktest

GALE_REGISTER_TYPE(callbacktest::Door);
GALE_REGISTER_TYPE(callbacktest::Button);

namespace {

using callbacktest::Button;
using callbacktest::Door;
using CallbackListTest = testing_support::EngineTest;

TEST_F(CallbackListTest, AuthoredCallsRunInOrderThenCodeListenersAndBadEntriesAreSkipped) {
  Write("scenes/S.scene.json", R"({"objects": [
    {"id": "door", "components": [{"type": "callbacktest::Door"}]},
    {"id": "button", "components": [{"type": "callbacktest::Button", "fields": {"onClick": {"calls": [
        {"target": {"ref": "door/Door"}, "method": "Open"},
        {"target": {"ref": "door/Door"}, "method": "Slam"},
        {"target": null, "method": "Open"},
        {"target": {"ref": "door"}, "method": "Open"}]}}}]}
  ]})");
  ASSERT_TRUE(Engine().Service<engine::SceneManager>().LoadScene("scenes/S.scene.json"));
  Button* button = engine::FindFirstObjectByType<Button>();
  Door* door = engine::FindFirstObjectByType<Door>();
  int runtime = 0;
  button->onClick.runtime.Subscribe([&] {
    EXPECT_EQ(door->opened, 1) << "code listeners run after the authored calls";
    ++runtime;
  });
  button->onClick.Invoke();
  EXPECT_EQ(door->opened, 1);
  EXPECT_EQ(runtime, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no method 'Slam'"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "target is missing"));
  // A reference to the object itself resolves to the object, which registers no methods.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "engine::GameObject has no method 'Open'"));
}

}  // namespace
