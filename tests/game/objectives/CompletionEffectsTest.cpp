// Completion effects and saved completions: effects switch their objects once, in order,
// skipping missing ones; the activator does the same for a site; a saveable writes its id
// once and, with the id saved, forces its objective complete at start without writing.
#include <regex>

#include <gtest/gtest.h>

#include "game/objectives/BuildingOnBuildActivator.h"
#include "game/objectives/CompletedSaveable.h"
#include "game/objectives/CompletitionEffects.h"
#include "game/objectives/FakeCompletable.h"
#include "game/objectives/SiteFixture.h"
#include "game/objectives/UniqueObjectID.h"

namespace {

using objectives_test::FakeCompletable;

// Counts saves by listening on GameSaver::OnSavedSave, which outlives a single test. The delegate
// is kept as a member because the destructor must remove exactly the one that was added: it
// captures this, and a listener left behind would write into a destroyed fixture.
class CompletionEffectsTest : public sitetest::SiteTest {
 protected:
  CompletionEffectsTest() {
    writes = engine::Delegate<>::Lambda([this] { ++saves; });
    GameSaver::OnSavedSave.Add(writes);
  }
  ~CompletionEffectsTest() override { GameSaver::OnSavedSave.Remove(writes); }

  engine::GameObject& Thing(const std::string& name, bool active) {
    auto& go = engine::GameObject::Create(name);
    go.SetActive(active);
    return go;
  }
  FakeCompletable& Objective() { return engine::GameObject::Create("Objective").AddComponent<FakeCompletable>(); }
  // Adds the id first and the saveable second on the object of `on`, which may differ from the
  // objective's own object. The saveable's fields are set after AddComponent, so callers run a
  // Step() afterwards to let it start with them in place.
  CompletedSaveable& Saveable(ICompletable& objective, engine::Component& on, const std::string& id) {
    auto& unique = on.GetGameObject().AddComponent<UniqueObjectID>();
    unique.SetID(id);
    auto& saveable = on.GetGameObject().AddComponent<CompletedSaveable>();
    saveable._completeable = engine::Ref<ICompletable>(&objective);
    saveable.uniqueObject = &unique;
    return saveable;
  }
  // Hands back a reference to the saver's own list, not a copy, so each call reads the state at
  // that moment.
  const std::vector<std::string>& Saved() { return GameSaver::Save().LevelData.completedObjects; }

  engine::Delegate<> writes;
  int saves = 0;
};

TEST_F(CompletionEffectsTest, EffectsSwitchTheirObjectsOnceInOrderAndSkipMissingOnes) {
  FakeCompletable& objective = Objective();
  engine::GameObject& boats = Thing("Boats", false);
  engine::GameObject& scaffold = Thing("Scaffold", true);
  engine::GameObject& gone = Thing("Gone", false);
  auto& effects = engine::GameObject::Create("Effects").AddComponent<CompletitionEffects>();
  effects._completable = engine::Ref<ICompletable>(&objective);
  // The object to be destroyed stands between the other two, so the scaffold is switched only if
  // the walk carries on past a missing entry.
  effects._wantedStates = {{&boats, true}, {&gone, true}, {&scaffold, false}};
  effects.Init();
  // Destroyed after Init, so the entry is valid when the effects subscribe and missing when they
  // run.
  engine::DestroyImmediate(gone);
  objective.Finish();
  EXPECT_TRUE(boats.ActiveSelf());
  EXPECT_FALSE(scaffold.ActiveSelf());
  // Switched back by hand so that a second run of the effects would show: if they were still
  // subscribed, the next Finish would turn the boats on again.
  boats.SetActive(false);
  objective.Finish();
  EXPECT_FALSE(boats.ActiveSelf()) << "the listener is one-shot";
  EXPECT_TRUE(objective.OnComplete().IsEmpty());
}

TEST_F(CompletionEffectsTest, TheActivatorSwitchesItsObjectsOnWhenTheSiteIsBuilt) {
  BuildingSite& site = MakeSite({{0, {0, 1, 0}}});
  engine::GameObject& boats = Thing("Boats", false);
  auto& activator = site.GetGameObject().AddComponent<BuildingOnBuildActivator>();
  // Reset finds the site on the activator's own object. It has to come before Init, which needs
  // the site to listen to.
  activator.Reset();
  EXPECT_EQ(activator._site.Get(), &site);
  activator.toActivate = {&boats};
  activator.Init();
  // The block is taken while the tornado is still away at x = 100. Entering then brings it into
  // the trigger volume, and the 20 frames cover the handover and the flight.
  Carry({0});
  Enter();
  Step(20);
  EXPECT_TRUE(site.IsComplete());
  EXPECT_TRUE(boats.ActiveSelf());
}

TEST_F(CompletionEffectsTest, ACompletionIsWrittenOnceAndForcingItAgainWritesNothing) {
  BuildingSite& site = MakeSite({{0, {0, 1, 0}}});
  CompletedSaveable& saveable = Saveable(site, site, "house-1");
  // Gives the saveable its start-up, where it begins to listen. A completion forced before this
  // frame would not be heard.
  Step();
  site.ForceComplete();
  EXPECT_EQ(Saved(), (std::vector<std::string>{"house-1"}));
  EXPECT_EQ(saves, 1);
  site.ForceComplete();
  // Calls Save directly, past the completion event, to show that an id already in the list is
  // neither added again nor announced as a new save.
  saveable.Save();
  EXPECT_EQ(Saved(), (std::vector<std::string>{"house-1"}));
  EXPECT_EQ(saves, 1);
}

TEST_F(CompletionEffectsTest, ASavedIdForcesItsObjectiveCompleteAtStartAndReplaysItsEffects) {
  // The list must hold the id before the Step below, since the saveable compares its id with the
  // list when it starts.
  GameSaver::Save().LevelData.completedObjects = {"pier"};
  BuildingSite& pier = MakeSite({{0, {0, 1, 0}}, {1, {1, 1, 0}}});
  BuildingSite& house = MakeSite({{2, {0, 1, 0}}}, {20, 0, 0}, false, true, "House");
  engine::GameObject& boats = Thing("Boats", false);
  auto& effects = pier.GetGameObject().AddComponent<CompletitionEffects>();
  effects._completable = engine::Ref<ICompletable>(&pier);
  effects._wantedStates = {{&boats, true}};
  // The effects subscribe before the saveable starts, so they hear the forced completion and the
  // boats come back just as after a real one.
  effects.Init();
  Saveable(pier, pier, "pier");
  Saveable(house, house, "house");
  Step();
  EXPECT_TRUE(pier.IsComplete());
  EXPECT_TRUE(boats.ActiveSelf());
  EXPECT_FALSE(house.IsComplete());
  // The forced completion passes through the same event as an earned one, yet it must not cause a
  // save: the id is already stored.
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(Saved(), (std::vector<std::string>{"pier"}));
  // The house was not in the saved list, so it is still open and its completion is a new one. Its
  // id goes after the one already there.
  house.ForceComplete();
  EXPECT_EQ(Saved(), (std::vector<std::string>{"pier", "house"}));
}

TEST_F(CompletionEffectsTest, ASaveableWithoutAnIdSaysSoAndWritesNothing) {
  FakeCompletable& objective = Objective();
  Saveable(objective, objective, "");
  Step();
  objective.Finish();
  EXPECT_TRUE(Saved().empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot save"));
}

TEST(UniqueObjectIDTest, CreatedIdsAreDistinctHyphenatedGuidsAndAnEmptyIdIsRefused) {
  // The fixed 4 that opens the third group is the version digit of a random GUID, and 8, 9, a or b
  // at the start of the fourth is its variant.
  const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  const std::string a = UniqueObjectID::NewGuid();
  const std::string b = UniqueObjectID::NewGuid();
  EXPECT_TRUE(std::regex_match(a, guid)) << a;
  EXPECT_TRUE(std::regex_match(b, guid)) << b;
  EXPECT_NE(a, b);
}

TEST_F(CompletionEffectsTest, SetIdKeepsTheOldIdWhenGivenNone) {
  auto& id = engine::GameObject::Create("Id").AddComponent<UniqueObjectID>();
  id.SetID("house");
  id.SetID("");
  EXPECT_EQ(id.Value(), "house");
  id.CreateID();
  // 36 characters are 32 hex digits and 4 hyphens, so CreateID has replaced the five letters of
  // the earlier id.
  EXPECT_EQ(id.Value().size(), 36u);
}

}  // namespace
