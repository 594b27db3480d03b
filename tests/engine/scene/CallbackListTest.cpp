/*
 * Checks a list of calls that a scene file authors as pairs of target and method name, and that
 * code extends with listeners of its own. One small component counts its calls under a registered
 * method name, another carries the list as a field, and scenes written by the tests tie them
 * together. A missing target is skipped with a warning when the list is invoked, while a method
 * name the target lacks refuses the whole load.
 */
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
    // The registered name is what scene files may call. The refusal text expected below lists it
    // as (Open), so registering another method here changes that text.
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
  // A null target still loads; it is passed over only when the list is invoked, so the good call
  // before it and the listener after it run.
  Write("scenes/S.scene.json", R"({"objects": [
    {"id": "door", "components": [{"type": "callbacktest::Door"}]},
    {"id": "button", "components": [{"type": "callbacktest::Button", "fields": {"onClick": {"calls": [
        {"target": {"ref": "door/Door"}, "method": "Open"},
        {"target": null, "method": "Open"}]}}}]}
  ]})");
  ASSERT_TRUE(Engine().Service<engine::SceneManager>().LoadScene("scenes/S.scene.json"));
  Button* button = engine::FindFirstObjectByType<Button>();
  Door* door = engine::FindFirstObjectByType<Door>();
  int runtime = 0;
  // The listener runs again after the door is destroyed, so it holds a Ref and checks it, where a
  // raw pointer would dangle.
  const engine::Ref<Door> doorRef(door);
  button->onClick.runtime.Subscribe([&] {
    if (const Door* d = doorRef.Get()) {
      EXPECT_EQ(d->opened, 1) << "code listeners run after the authored calls";
    }
    ++runtime;
  });
  button->onClick.Invoke();
  EXPECT_EQ(door->opened, 1);
  EXPECT_EQ(runtime, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "target is missing"));
  // A target destroyed since is skipped the same way.
  engine::DestroyImmediate(door->GetGameObject());
  log.Clear();
  // Both authored entries are skipped now, and the listener still runs, which brings runtime to 2.
  button->onClick.Invoke();
  EXPECT_EQ(runtime, 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Callback 'Open' skipped: its target is missing or destroyed"));
}

TEST_F(CallbackListTest, AMethodTheTargetDoesNotRegisterIsRefusedAtLoadWithFileAndJsonPath) {
  const struct {
    const char* name;
    const char* call;
    const char* refusal;
  } cases[] = {
      {"a misspelt method", R"({"target": {"ref": "door/Door"}, "method": "Slam"})",
       "$.objects[1].components[0].fields.onClick.calls[1].method: expected a method that callbacktest::Door "
       "registers (Open), found 'Slam'"},
      // A reference to the object itself resolves to the object, which registers no methods.
      {"the object instead of its component", R"({"target": {"ref": "door"}, "method": "Open"})",
       "calls[1].method: expected a method that engine::GameObject registers (it has none), found 'Open'"},
      {"an empty method", R"({"target": {"ref": "door/Door"}})", "calls[1].method: expected a method that"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The faulty call follows a good one, so the error must name calls[1]; it also shows that one
    // bad entry is enough to refuse the file.
    Write("scenes/Bad.scene.json", std::string(R"({"objects": [
      {"id": "door", "components": [{"type": "callbacktest::Door"}]},
      {"id": "button", "components": [{"type": "callbacktest::Button", "fields": {"onClick": {"calls": [
          {"target": {"ref": "door/Door"}, "method": "Open"}, )") + c.call + "]}}}]}]}");
    std::string error;
    EXPECT_FALSE(Engine().Service<engine::SceneManager>().LoadScene("scenes/Bad.scene.json", &error));
    EXPECT_NE(error.find("scenes/Bad.scene.json: "), std::string::npos) << error;
    EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    EXPECT_EQ(engine::FindFirstObjectByType<Button>(), nullptr) << "nothing of the file stays";
  }
}

}  // namespace
