// Per-frame lookups through instance lists: they find what a walk of the live scenes finds
// (active objects of live scenes, the kept-objects scene included, and the inactive ones
// too when asked) and nothing else, and a visit that makes another instance does not break
// the walk.
#include "engine/core/LiveInstances.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

class Marker : public engine::Component {
 public:
  engine::InstanceList<Marker>::Member listed{this};
};

class LiveInstancesTest : public testing_support::EngineTest {
 protected:
  std::vector<std::string> Found(bool includeInactive = false) {
    std::vector<std::string> names;
    engine::ForEachLive<Marker>([&](Marker& m) { names.push_back(m.GetGameObject().Name()); }, includeInactive);
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> Walked(bool includeInactive = false) {
    std::vector<std::string> names;
    for (Marker* m : engine::FindObjectsByType<Marker>(includeInactive)) names.push_back(m->GetGameObject().Name());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(LiveInstancesTest, FindsWhatAWalkOfTheLiveScenesFindsAndNothingElse) {
  engine::GameObject::Create("active").AddComponent<Marker>();
  auto& off = engine::GameObject::Create("off");
  off.AddComponent<Marker>();
  off.SetActive(false);
  auto& parentOff = engine::GameObject::Create("parent off");
  auto& child = engine::GameObject::Create("under an inactive parent");
  child.GetTransform().SetParent(&parentOff.GetTransform());
  child.AddComponent<Marker>();
  parentOff.SetActive(false);
  auto& disabled = engine::GameObject::Create("disabled");
  disabled.AddComponent<Marker>().SetEnabled(false);  // listed as the walk lists it: callers test enabled
  auto& kept = engine::GameObject::Create("kept");
  kept.AddComponent<Marker>();
  engine::DontDestroyOnLoad(kept);
  engine::GameObject::CreateIn(Engine().TemplatesScene(), "template").AddComponent<Marker>();
  engine::GameObject::CreateIn(Engine().CreateScene("staging.scene.json", engine::Scene::Kind::Staging), "staged")
      .AddComponent<Marker>();
  auto& gone = engine::GameObject::Create("gone");
  gone.AddComponent<Marker>();
  engine::DestroyImmediate(gone);

  EXPECT_EQ(Found(), (std::vector<std::string>{"active", "disabled", "kept"}));
  EXPECT_EQ(Found(), Walked());
  EXPECT_EQ(Found(true), (std::vector<std::string>{"active", "disabled", "kept", "off", "under an inactive parent"}));
  EXPECT_EQ(Found(true), Walked(true));
  EXPECT_EQ(engine::FirstLive<Marker>()->GetGameObject().Name(), "active");
}

TEST_F(LiveInstancesTest, AVisitThatMakesAnInstanceOrStopsEndsTheWalkSafely) {
  for (const char* name : {"m0", "m1", "m2", "m3"}) engine::GameObject::Create(name).AddComponent<Marker>();
  int visits = 0;
  engine::ForEachLive<Marker>([&](Marker&) {
    // Enough new ones to move the list's storage.
    for (int k = 0; k < 64; ++k) engine::GameObject::Create("made").AddComponent<Marker>();
    return ++visits < 3;
  });
  EXPECT_EQ(visits, 3);
  EXPECT_EQ(engine::FirstLive<Marker>(), engine::FindFirstObjectByType<Marker>());
}

TEST_F(LiveInstancesTest, NoneFoundWhenNoneIsLive) {
  EXPECT_EQ(engine::FirstLive<Marker>(), nullptr);
  int visits = 0;
  engine::ForEachLive<Marker>([&](Marker&) { ++visits; });
  EXPECT_EQ(visits, 0);
}

}  // namespace
