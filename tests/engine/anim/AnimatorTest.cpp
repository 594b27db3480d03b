/*
 * Exercises a component that holds named boolean parameters, filled either from scene JSON or in
 * code. Tests set and read parameters by name, listen to the change event and look at the
 * fixture's captured log. A name that was never added is reported there and otherwise ignored.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using engine::Animator;
using engine::LogLevel;

class AnimatorTest : public testing_support::EngineTest {
 protected:
  // The one-argument call starts IsWalking at false, while IsCarrying starts at true, so the tests
  // can change a parameter in both directions.
  Animator& MakeAnimator() {
    Animator& a = engine::GameObject::Create("Villager").AddComponent<Animator>();
    a.AddParameter("IsWalking");
    a.AddParameter("IsCarrying", true);
    return a;
  }
};

TEST_F(AnimatorTest, ParametersAreAuthoredInTheScene) {
  // IsWalking has no "value" and must load as false; the empty logs further down show that leaving
  // it out is not reported.
  Write("scenes/A.scene.json", R"({"objects": [{"id": "unit", "components": [{"type": "engine::Animator",
      "fields": {"parameters": [{"name": "IsWalking"}, {"name": "IsOpen", "value": true}]}}]}]})");
  ASSERT_TRUE(Engine().Service<engine::SceneManager>().LoadScene("scenes/A.scene.json"));
  const Animator* a = engine::FindFirstObjectByType<Animator>();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->HasParameter("IsWalking"));
  EXPECT_FALSE(a->GetBool("IsWalking"));
  EXPECT_TRUE(a->GetBool("IsOpen"));
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(AnimatorTest, SetBoolChangesTheValueAndReportsOnlyChanges) {
  Animator& a = MakeAnimator();
  std::vector<std::pair<std::string, bool>> changes;
  a.onBoolChanged.Subscribe([&](const std::string& name, bool value) { changes.emplace_back(name, value); });

  a.SetBool("IsWalking", true);
  // Repeats the value already set, so four calls yield three events.
  a.SetBool("IsWalking", true);
  a.SetBool("IsCarrying", false);
  a.SetBool("IsWalking", false);

  EXPECT_FALSE(a.GetBool("IsWalking"));
  EXPECT_FALSE(a.GetBool("IsCarrying"));
  const std::vector<std::pair<std::string, bool>> expected{{"IsWalking", true}, {"IsCarrying", false},
                                                           {"IsWalking", false}};
  EXPECT_EQ(changes, expected);
}

TEST_F(AnimatorTest, UnknownParameterIsLoggedAndSkipped) {
  Animator& a = MakeAnimator();
  const auto before = a.parameters;
  a.SetBool("IsRunning", true);
  EXPECT_EQ(a.parameters, before);
  EXPECT_FALSE(a.GetBool("IsRunning"));
  const auto warnings = log.Texts(LogLevel::Warning);
  // One warning comes from SetBool and one from GetBool, which also answers false.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("'Villager'"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("'IsRunning'"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("\"parameters\""), std::string::npos) << "says how to fix it: " << warnings[0];
}

TEST_F(AnimatorTest, AddParameterRefusesATakenName) {
  Animator& a = MakeAnimator();
  EXPECT_FALSE(a.AddParameter("IsWalking", true));
  // The refused call passed true, so a false here shows that the existing parameter was not
  // overwritten.
  EXPECT_FALSE(a.GetBool("IsWalking"));
  EXPECT_EQ(a.parameters.size(), 2u);
}

TEST_F(AnimatorTest, ListenerMayAddParametersWhileNotified) {
  Animator& a = MakeAnimator();
  std::string seen;
  a.onBoolChanged.Subscribe([&](const std::string& name, bool) {
    // Adding 64 parameters grows the list while the event is still being delivered. The name is
    // read only afterwards, so it must not refer to storage that the growth has moved.
    for (int i = 0; i < 64; ++i) a.AddParameter("Extra" + std::to_string(i));
    seen = name;
  });
  a.SetBool("IsWalking", true);
  EXPECT_EQ(seen, "IsWalking");
}

}  // namespace
