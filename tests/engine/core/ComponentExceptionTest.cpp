/*
 * Checks how an exception thrown by a component reaches the caller: as a ComponentException whose
 * text names the scene file, the component type, the object's path and the hook. Thrower fails in
 * the hook its field names, which scene data sets in the first test and code sets in the second.
 * Control runs from a scene load, a frame step or a destroy into that hook, and comes back out to
 * the test as the wrapped exception.
 */
#include "engine/core/ComponentException.h"

#include <stdexcept>
#include <string>

#include <gmock/gmock.h>

#include "engine/core/Engine.h"
#include "engine/scene/DelayedCalls.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace componenterrortest {

// Throws a programming error from the hook it is told to, as a component does when the
// data it was given breaks its assumptions.
class Thrower : public engine::Component {
 public:
  std::string hook;
  void Awake() override { Maybe("Awake"); }
  void OnEnable() override { Maybe("OnEnable"); }
  void Start() override { Maybe("Start"); }
  void Update() override { Maybe("Update"); }
  void LateUpdate() override { Maybe("LateUpdate"); }
  void OnDisable() override { Maybe("OnDisable"); }
  void Later() { Maybe("Later"); }
  static void Describe(engine::TypeInfo<Thrower>& t) {
    t.Base<engine::Component>();
    t.Field("hook", &Thrower::hook);
    t.Method<&Thrower::Later>("Later");
  }

 private:
  void Maybe(const char* now) {
    // Compares the text, not the pointers, because hook is a std::string. The line break in the
    // message lets the test see it come out as a space.
    if (hook == now) throw std::invalid_argument("Value cannot be null.\nParameter: _config");
  }
};

}  // namespace componenterrortest

GALE_REGISTER_TYPE(componenterrortest::Thrower);

namespace {

using testing::HasSubstr;

class ComponentExceptionTest : public testing_support::EngineTest {};

TEST_F(ComponentExceptionTest, WhatAComponentThrowsNamesTheComponentItsObjectItsSceneAndTheHook) {
  for (const char* hook : {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "Later"}) {
    Write("scenes/S.scene.json", std::string(R"({"objects": [{"id": "level", "name": "Level", "children": [
        {"id": "tornado", "name": "Tornado", "components": [{"type": "componenterrortest::Thrower", "fields": {"hook": ")") +
                                     hook + R"("}}]}]}]})");
    std::string message;
    try {
      ASSERT_TRUE(Engine().Service<engine::SceneManager>().LoadScene("scenes/S.scene.json"));
      // Later is not a lifecycle hook, so a delayed call of zero seconds reaches it. In the other
      // rounds the call does nothing, as hook does not match.
      if (auto* t = engine::FindFirstObjectByType<componenterrortest::Thrower>()) engine::Invoke(*t, "Later", 0.0f);
      Step(2);
    } catch (const engine::ComponentException& e) {
      message = e.what();
    }
    // If nothing was thrown, message is still empty and the comparison fails.
    EXPECT_EQ(message, std::string("scenes/S.scene.json: componenterrortest::Thrower on 'Level/Tornado' failed in ") +
                           hook + ": Value cannot be null. Parameter: _config")
        << hook;
  }
}

TEST_F(ComponentExceptionTest, AComponentThrowingOnItsWayOutDoesNotEndTheProgram) {
  auto& go = engine::GameObject::Create("Leaving");
  go.AddComponent<componenterrortest::Thrower>().hook = "OnDisable";
  Step();
  // OnDisable runs inside this call, so its exception comes straight to the caller.
  EXPECT_THROW(engine::DestroyImmediate(go), engine::ComponentException);
  for (const char* name : {"First", "Second"})
    engine::GameObject::Create(name).AddComponent<componenterrortest::Thrower>().hook = "OnDisable";
  // The fixture's engine goes after the test: the throws are logged, and the teardown ends.
}

}  // namespace
