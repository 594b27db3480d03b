// The level's registry of expected blocks: each site once per type in registration order,
// one announcement per type when its last expecting site is served, and switched-off sites
// reached depth first through the effects that will switch them on.
#include <gtest/gtest.h>

#include "game/objectives/CompletitionEffects.h"
#include "game/objectives/SiteFixture.h"

namespace {

class LevelRegistryTest : public sitetest::SiteTest {
 protected:
  // A level made after the sites, so its start-up registers them.
  Level& StartLevel() {
    // The fixture's own level has already started by now, before a site existed, so its registry
    // can't serve these tests. The Step runs the new level's start-up, which collects the sites
    // present at that moment; sites and effects must therefore be made first.
    auto& go = engine::GameObject::Create("Fresh level");
    Level& fresh = go.AddComponent<Level>();
    Step();
    return fresh;
  }
  // Puts the effects on the site that triggers them, with targets in the given order. Init
  // subscribes them to that site, so completing it switches the targets.
  CompletitionEffects& EffectsOn(BuildingSite& site, const std::vector<std::pair<BuildingSite*, bool>>& states) {
    auto& effects = site.GetGameObject().AddComponent<CompletitionEffects>();
    effects._completable = engine::Ref<ICompletable>(static_cast<ICompletable*>(&site));
    for (const auto& [target, active] : states) effects._wantedStates.push_back({&target->GetGameObject(), active});
    effects.Init();
    return effects;
  }
  // Gives site names in registration order. A type that is not registered yields an empty list, so
  // callers need not look it up first.
  static std::vector<std::string> Names(const Level& level, int type) {
    std::vector<std::string> names;
    const auto entry = level.BlockExpectors().find(type);
    if (entry == level.BlockExpectors().end()) return names;
    for (const auto& site : entry->second) names.push_back(site->GetGameObject().Name());
    return names;
  }
};

TEST_F(LevelRegistryTest, ATypeTwoSitesNeedIsAnnouncedOnceWhenTheSecondGetsItsLast) {
  BuildingSite& a = MakeSite({{3, {0, 1, 0}}}, {0, 0, 0}, false, true, "A");
  BuildingSite& b = MakeSite({{3, {0, 1, 0}}, {3, {1, 1, 0}}}, {20, 0, 0}, false, true, "B");
  // MakeSite pointed both sites at the fixture's level. They are redirected so that their reports
  // of served types reach the registry under test.
  a._level = b._level = &StartLevel();
  Level& registry = *a._level;
  EXPECT_EQ(Names(registry, 3), (std::vector<std::string>{"A", "B"}));
  std::vector<int> done;
  registry.onBlockTypeCompleted.Add(engine::Delegate<int>::Lambda([&](int t) { done.push_back(t); }));
  // Three blocks for three slots: A takes one on the first visit, which leaves two for B.
  Carry({3, 3, 3});
  Enter();
  Step(30);
  EXPECT_TRUE(a.IsComplete());
  EXPECT_EQ(Names(registry, 3), (std::vector<std::string>{"B"}));
  EXPECT_TRUE(done.empty());
  Enter({20, 0, 0});
  // After 15 frames B has one of its two blocks, so it still expects the type and nothing is
  // announced. The next 10 frames bring the second one, and with it the single announcement.
  Step(15);
  EXPECT_EQ(b.PointsPlaced(), 1);
  EXPECT_TRUE(done.empty());
  Step(10);
  EXPECT_EQ(done, (std::vector<int>{3}));
  EXPECT_TRUE(registry.BlockExpectors().empty());
  registry.RemoveBlockExpectation(3, &b);
  EXPECT_EQ(done.size(), 1u) << "an unknown type raises nothing";
}

TEST_F(LevelRegistryTest, SwitchedOffSitesAreRegisteredDepthFirstThroughEffectsThatSwitchThemOn) {
  BuildingSite& first = MakeSite({{1, {0, 1, 0}}}, {0, 0, 0}, false, true, "First");
  // The type 7 block is switched off, so it neither registers a type nor becomes a slot later.
  BuildingSite& next = MakeSite({{2, {0, 1, 0}}, {7, {1, 1, 0}, false}}, {20, 0, 0}, false, false, "Next");
  BuildingSite& last = MakeSite({{3, {0, 1, 0}}, {2, {1, 1, 0}}}, {40, 0, 0}, false, false, "Last");
  BuildingSite& gone = MakeSite({{4, {0, 1, 0}}}, {60, 0, 0}, false, false, "Gone");
  BuildingSite& idle = MakeSite({{5, {0, 1, 0}}}, {80, 0, 0}, false, false, "Idle");
  // Gone is listed with false and is therefore not followed, although it comes before Next. Idle
  // is the target of no effect, so nothing leads to it.
  EffectsOn(first, {{&gone, false}, {&next, true}});
  EffectsOn(next, {{&last, true}});
  const Level& registry = StartLevel();
  EXPECT_EQ(Names(registry, 1), (std::vector<std::string>{"First"}));
  // The walk goes from First to Next and on to Last. Both of these need type 2, and Next is
  // reached first, so it stands first.
  EXPECT_EQ(Names(registry, 2), (std::vector<std::string>{"Next", "Last"}));
  EXPECT_EQ(Names(registry, 3), (std::vector<std::string>{"Last"}));
  for (int unreached : {4, 5, 7}) EXPECT_TRUE(Names(registry, unreached).empty()) << "type " << unreached;
  EXPECT_FALSE(next.GetGameObject().ActiveSelf());
  EXPECT_EQ(next.PointsTotal(), 0) << "a switched-off site is created only when switched on";
  // Completing First runs its effects: Gone stays off, and Next is switched on and builds its
  // slots from its active blocks, one of the two authored.
  first.ForceComplete();
  EXPECT_FALSE(gone.GetGameObject().ActiveSelf());
  EXPECT_TRUE(next.GetGameObject().ActiveSelf());
  EXPECT_EQ(next.PointsTotal(), 1) << "its switched-off block is no slot";
  EXPECT_EQ(next.RequiredBlockTypes(), (std::vector<int>{2}));
  EXPECT_FALSE(idle.GetGameObject().ActiveSelf());
}

TEST_F(LevelRegistryTest, ALevelWithoutSitesHasAnEmptyRegistryAndRaisesNothing) {
  const Level& registry = StartLevel();
  EXPECT_TRUE(registry.BlockExpectors().empty());
}

}  // namespace
