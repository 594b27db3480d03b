// The engine runs Update and LateUpdate type by type: what a hook does to components of
// its own or another type (destroy, disable, enable, add many) takes effect as it would
// with one list, nothing is run twice or after it stopped, and a throwing Update is named.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/core/ComponentException.h"
#include "engine/core/Engine.h"
#include "support/EngineFixture.h"

namespace {

using testing::ElementsAreArray;

std::vector<std::string> g_calls;

// Records Update and LateUpdate as "<object>.<hook>" and runs an optional action in Update.
// Two types of it, so tests see lists of different types meet.
template <int kType>
class Recorder : public engine::Component {
 public:
  std::function<void()> onUpdate;
  void Update() override {
    g_calls.push_back(GetGameObject().Name() + ".Update");
    if (onUpdate) {
      auto run = onUpdate;
      run();
    }
  }
  void LateUpdate() override { g_calls.push_back(GetGameObject().Name() + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(GetGameObject().Name() + ".OnDisable"); }
};
using Alpha = Recorder<0>;
using Beta = Recorder<1>;

// Counts its Updates and runs an optional action in its Update.
class Counter : public engine::Component {
 public:
  int updates = 0;
  std::function<void()> onUpdate;
  void Update() override {
    ++updates;
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
};

class Thrower : public engine::Component {
 public:
  void Update() override { throw std::runtime_error("the wind broke"); }
};

class UpdateDispatchTest : public testing_support::EngineTest {
 protected:
  UpdateDispatchTest() { g_calls.clear(); }
  template <class T>
  T& Make(const std::string& name) {
    return engine::GameObject::Create(name).AddComponent<T>();
  }
  std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
  // Two started components of two types; in the next frame alpha's Update does `act` once.
  // The calls of that frame.
  template <class Act>
  std::vector<std::string> FrameWhereAlphaActs(Act act) {
    auto& alpha = Make<Alpha>("a");
    auto& beta = Make<Beta>("b");
    Step();
    Take();
    alpha.onUpdate = [&alpha, &beta, act] {
      alpha.onUpdate = nullptr;
      act(alpha, beta);
    };
    Step();
    return Take();
  }
};

struct MeetCase {
  const char* name;
  // What alpha's Update does to beta, the second component of another type.
  void (*act)(Alpha& alpha, Beta& beta);
  std::vector<std::string> thisFrame;
  std::vector<std::string> nextFrame;
};

class AcrossTypes : public UpdateDispatchTest, public ::testing::WithParamInterface<MeetCase> {};

TEST_P(AcrossTypes, WhatAnUpdateDoesToAnotherTypeTakesEffectAtOnce) {
  EXPECT_THAT(FrameWhereAlphaActs(GetParam().act), ElementsAreArray(GetParam().thisFrame));
  Step();
  EXPECT_THAT(Take(), ElementsAreArray(GetParam().nextFrame));
}

INSTANTIATE_TEST_SUITE_P(
    Engine, AcrossTypes,
    ::testing::Values(
        MeetCase{"DestroyImmediate", [](Alpha&, Beta& b) { engine::DestroyImmediate(b.GetGameObject()); },
                 {"a.Update", "b.OnDisable", "a.LateUpdate"},
                 {"a.Update", "a.LateUpdate"}},
        MeetCase{"Disable", [](Alpha&, Beta& b) { b.SetEnabled(false); },
                 {"a.Update", "b.OnDisable", "a.LateUpdate"},
                 {"a.Update", "a.LateUpdate"}},
        MeetCase{"DeactivateItselfAndTheOther",
                 [](Alpha& a, Beta& b) {
                   b.GetGameObject().SetActive(false);
                   a.GetGameObject().SetActive(false);
                 },
                 {"a.Update", "b.OnDisable", "a.OnDisable"},
                 {}},
        MeetCase{"DeferredDestroy", [](Alpha&, Beta& b) { engine::Destroy(b.GetGameObject()); },
                 {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable"},
                 {"a.Update", "a.LateUpdate"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateDispatchTest, AComponentStoppedAndStartedAgainInOneFrameRunsOnce) {
  const std::vector<std::string> calls = FrameWhereAlphaActs([](Alpha&, Beta& beta) {
    beta.SetEnabled(false);
    beta.SetEnabled(true);
  });
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.Update"), 1) << testing::PrintToString(calls);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.LateUpdate"), 1) << testing::PrintToString(calls);
  Step();
  EXPECT_THAT(Take(), ElementsAreArray({"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

// An Update that enables many components of its own type grows the list it runs in.
TEST_F(UpdateDispatchTest, AnUpdateThatEnablesManyOfItsOwnTypeIsSafe) {
  std::vector<Counter*> counters;
  for (int i = 0; i < 200; ++i) counters.push_back(&Make<Counter>(std::string("c") + std::to_string(i)));
  Step();  // every counter has started
  for (std::size_t i = 1; i < counters.size(); ++i) counters[i]->SetEnabled(false);
  Step();  // the list now holds the first one alone
  for (Counter* c : counters) c->updates = 0;
  counters.front()->onUpdate = [&] {
    for (Counter* c : counters) c->SetEnabled(true);
  };
  Step();
  for (Counter* c : counters) EXPECT_LE(c->updates, 1) << c->GetGameObject().Name();
  Step();
  const int first = counters.front()->updates;
  for (Counter* c : counters) EXPECT_EQ(c->updates, first) << c->GetGameObject().Name();
  Step();
  for (Counter* c : counters) EXPECT_EQ(c->updates, first + 1) << c->GetGameObject().Name();
}

TEST_F(UpdateDispatchTest, AThrowingUpdateIsNamedAndTheOthersGoOnNextFrame) {
  auto& counter = Make<Counter>("counter");
  auto& thrower = Make<Thrower>("storm");
  EXPECT_THROW(Step(), engine::ComponentException);
  try {
    Step();
    FAIL() << "no error";
  } catch (const engine::ComponentException& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("storm"));
    EXPECT_THAT(e.what(), testing::HasSubstr("Update"));
    EXPECT_THAT(e.what(), testing::HasSubstr("the wind broke"));
  }
  engine::DestroyImmediate(thrower.GetGameObject());
  const int before = counter.updates;
  Step();
  EXPECT_EQ(counter.updates, before + 1);
}

}  // namespace
