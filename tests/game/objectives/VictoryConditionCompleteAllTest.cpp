/*
 * Exercises a victory condition that waits for a list of objectives, together with the base
 * condition under it. StartListen subscribes to the objectives, each completion lets go of the one
 * that fired, and the condition completes when none is left. Fake objectives fire on demand, so
 * the tests control the order of completing, listening, stopping and destroying. Completions are
 * counted through a callback that writes into the fixture.
 */
#include "game/objectives/VictoryConditionCompleteAll.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "tests/game/objectives/FakeCompletable.h"
#include "util/Exceptions.h"

namespace {

using objectives_test::FakeCompletable;

class VictoryConditionCompleteAllTest : public testing_support::EngineTest {
 protected:
  FakeCompletable& Objective(const char* name) {
    return engine::GameObject::Create(name).AddComponent<FakeCompletable>();
  }
  // A condition over the given objectives, counting its completions.
  std::unique_ptr<VictoryConditionCompleteAll> Condition(std::initializer_list<FakeCompletable*> objectives) {
    // The callback is added to the existing one because SetOnComplete replaces the whole value.
    // The test owns the condition, while the objectives belong to their game objects, so either
    // side can go first.
    auto c = std::make_unique<VictoryConditionCompleteAll>();
    for (FakeCompletable* o : objectives) c->subobjectives.emplace_back(o);
    c->SetOnComplete(c->OnComplete() + ICompletable::Callback::Lambda([this] { ++completions; }));
    return c;
  }
  int completions = 0;
};

TEST(VictoryConditionBaseTest, CompletesEveryTimeAndKeepsItsDoNothingListener) {
  VictoryConditionBase base;
  // A new condition already has one listener, the one that does nothing, so the callback can be
  // called before anyone subscribes.
  EXPECT_EQ(base.OnComplete().Count(), 1u);
  int heard = 0;
  const auto listener = ICompletable::Callback::Lambda([&] { ++heard; });
  base.SetOnComplete(base.OnComplete() + listener);
  // Complete and ForceComplete both raise the event and neither drops the listener afterwards, so
  // two calls are heard twice.
  base.Complete();
  base.ForceComplete();
  EXPECT_EQ(heard, 2);
  // Removal needs the same delegate that was added, which is why the listener has a name. The
  // built-in one stays behind, and the count returns to 1.
  base.SetOnComplete(base.OnComplete() - listener);
  base.Complete();
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(base.OnComplete().Count(), 1u);
}

TEST_F(VictoryConditionCompleteAllTest, CompletesWhenTheLastObjectiveDoesAndIgnoresRepeats) {
  FakeCompletable& a = Objective("a");
  FakeCompletable& b = Objective("b");
  auto condition = Condition({&a, &b});
  condition->StartListen();
  a.Finish();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(a.OnComplete().Count(), 0u) << "a completed objective is let go";
  b.Finish();
  EXPECT_EQ(completions, 1);
  // Both objectives have been let go by now, so firing them again reaches nothing and the count
  // stays at 1.
  a.ForceComplete();
  b.ForceComplete();
  EXPECT_EQ(completions, 1);
}

TEST_F(VictoryConditionCompleteAllTest, ObjectivesCompletedBeforeListeningDoNotCount) {
  FakeCompletable& a = Objective("a");
  FakeCompletable& b = Objective("b");
  auto condition = Condition({&a, &b});
  // Nobody is subscribed yet, so this completion is lost. The condition still waits for a after b
  // is done, and only a second Finish of a completes it.
  a.Finish();
  condition->StartListen();
  b.Finish();
  EXPECT_EQ(completions, 0);
  a.Finish();
  EXPECT_EQ(completions, 1);
}

TEST_F(VictoryConditionCompleteAllTest, ADestroyedObjectiveDoesNotHoldTheConditionBack) {
  FakeCompletable& a = Objective("a");
  FakeCompletable& b = Objective("b");
  auto condition = Condition({&a, &b});
  condition->StartListen();
  // The destroyed objective can't fire any more. When b completes, the missing entry is dropped as
  // well, so the list runs empty and the condition completes.
  engine::DestroyImmediate(a.GetGameObject());
  b.Finish();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(condition->subobjectives.empty());
}

TEST_F(VictoryConditionCompleteAllTest, StoppingUnsubscribesAndListeningAgainResumes) {
  FakeCompletable& a = Objective("a");
  auto condition = Condition({&a});
  condition->StartListen();
  condition->StartListen();  // restarting does not subscribe twice
  EXPECT_EQ(a.OnComplete().Count(), 1u);
  // While stopped, the condition hears nothing and catches up on nothing: the objective has to
  // finish again after listening resumes.
  condition->StopListen();
  EXPECT_TRUE(a.OnComplete().IsEmpty());
  a.Finish();
  EXPECT_EQ(completions, 0);
  condition->StartListen();
  a.Finish();
  EXPECT_EQ(completions, 1);
}

TEST_F(VictoryConditionCompleteAllTest, ContentThatCanNeverFinishOrRepeatsItselfIsWarnedOnceNamingTheListener) {
  engine::GameObject& holder = engine::GameObject::Create("Victory");
  auto& listener = holder.AddComponent<FakeCompletable>();
  FakeCompletable& a = Objective("a");
  FakeCompletable& b = Objective("b");
  // Each row gives the listed objectives, the warning expected and the completions after a and b
  // have each finished once. In the first row a is listed twice, but its single Finish covers both
  // entries, so the result is 1.
  const struct {
    const char* name;
    std::vector<FakeCompletable*> listed;
    const char* warning;  // empty: none
    int completionsAfterAll;
  } cases[] = {
      {"an objective listed twice counts once", {&a, &b, &a},
       "VictoryConditionCompleteAll on 'Victory' lists one objective more than once; it counts once", 1},
      {"an empty list never completes", {},
       "VictoryConditionCompleteAll on 'Victory' lists no objective: it never completes, so the level cannot be won", 0},
      {"a list of missing objectives never completes", {nullptr, nullptr}, "lists no objective", 0},
      {"distinct objectives say nothing", {&a, &b}, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    completions = 0;
    auto condition = Condition({});
    for (FakeCompletable* o : c.listed) condition->subobjectives.emplace_back(o);
    condition->SetHolder(&listener);
    // Listening starts three times on one condition, and a single warning must result. The first
    // StopListen comes before any StartListen, so stopping an idle condition has to be harmless.
    for (int round = 0; round < 3; ++round) {
      condition->StopListen();
      condition->StartListen();
    }
    const auto warnings = log.Texts(engine::LogLevel::Warning);
    if (*c.warning == '\0') {
      EXPECT_TRUE(warnings.empty());
    } else {
      ASSERT_EQ(warnings.size(), 1u) << "once, however often it starts listening";
      EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
    }
    a.Finish();
    b.Finish();
    EXPECT_EQ(completions, c.completionsAfterAll);
    // The objectives are shared by the rows, so a condition has to unsubscribe before the next row
    // begins.
    condition->StopListen();
  }
}

TEST_F(VictoryConditionCompleteAllTest, AnObjectiveOutlivingItsConditionCompletesHarmlessly) {
  FakeCompletable& a = Objective("a");
  auto condition = Condition({&a});
  condition->StartListen();
  // The condition goes while still subscribed. The objective lives on and fires, and the counter,
  // reachable only through the condition, must stay at 0.
  condition.reset();
  EXPECT_NO_FATAL_FAILURE(a.Finish());
  EXPECT_EQ(completions, 0);
}

}  // namespace
