// Locked zones: a badge with the source's required power while the tornado's Force level
// is too low, removed for good by the Force upgrade that suffices (other upgrades do not
// count), never shown for a source the tornado can already drain, and a zone without a
// source that needs power disables itself.
#include <gtest/gtest.h>

#include "game/tornado/CaptureFixture.h"
#include "game/zones/Building.h"
#include "game/zones/LockedZone.h"
#include "ui/hud/HudKit.h"

namespace {

using capturetest::CaptureTest;
using capturetest::UpgradeKeys;

// Zones made here take a Building as their source and share the fixture's upgrade system, so a
// test sets the Force level and then asks the HUD controller whether a badge is linked to the
// zone's transform.
class LockedZoneTest : public CaptureTest {
 protected:
  // A zone needing `power` with a locked zone on it; the tornado is left for it to find.
  LockedZone& MakeLocked(int power) {
    auto& go = engine::GameObject::Create("StrongZone");
    // Set up while inactive, so that the locked zone makes its first decision with source and
    // upgrades in place.
    go.SetActive(false);
    go.AddComponent<Building>().requeredPower = power;
    LockedZone& locked = go.AddComponent<LockedZone>();
    locked._reqSource = go.GetComponent<Building>();
    locked._upgradeSystem = upgrades;
    go.SetActive(true);
    return locked;
  }
  hudtest::Lock* Badge(const LockedZone& locked) const {
    return dynamic_cast<hudtest::Lock*>(hud.controller->LinkOf(&locked.GetTransform()));
  }
  bool Locked(const LockedZone& locked) const { return locked.Enabled() && Badge(locked) != nullptr; }

  hudtest::HudKit hud;
};

TEST_F(LockedZoneTest, ShowsTheBadgeOnlyWhileTheForceLevelIsBelowThePowerLessOne) {
  struct Case {
    int power;
    int forceLevel;
    bool locked;
  };
  // Locked means Force < power - 1: power 3 at Force 1 gives 1 < 2, locked; power 2 at Force 1
  // gives 1 < 1, open.
  for (const Case c : {Case{1, 0, false}, Case{2, 0, true}, Case{2, 1, false}, Case{3, 1, true}, Case{3, 4, false}}) {
    SCOPED_TRACE(testing::Message() << "power " << c.power << " at Force " << c.forceLevel);
    // The level is set before the zone exists, so this checks the choice made at activation, not
    // the reaction to an upgrade.
    SetLevel(UpgradeKeys::Force, c.forceLevel);
    LockedZone& locked = MakeLocked(c.power);
    EXPECT_EQ(Locked(locked), c.locked);
    EXPECT_EQ(locked.Enabled(), c.locked) << "unlocked means disabled";
    EXPECT_EQ(locked.RequiredPower(), c.power);
    engine::DestroyImmediate(locked.GetGameObject());
  }
}

TEST_F(LockedZoneTest, PowerThreeShowsLevelThreeUntilAForceUpgradeReachesLevelTwo) {
  LockedZone& locked = MakeLocked(3);
  ASSERT_TRUE(Locked(locked));
  EXPECT_EQ(Badge(locked)->text->GetText(), "LVL 3");
  const engine::Ref<hudtest::Lock> badge = Badge(locked);

  // Power 3 needs Force 2. Capacity and Income do not touch Force, and the loop's single Force
  // upgrade brings it only to 1, so the zone stays locked through all three.
  for (UpgradeKeys key : {UpgradeKeys::Capacity, UpgradeKeys::Income, UpgradeKeys::Force}) {
    ASSERT_TRUE(upgrades->TryUpgrade(key));
    EXPECT_TRUE(Locked(locked)) << Tarvell::Upgrade::UpgradeKeyName(key) << " does not unlock it";
  }
  const std::size_t listening = upgrades->onStatsChanged.ListenerCount();
  ASSERT_TRUE(upgrades->TryUpgrade(UpgradeKeys::Force));
  EXPECT_FALSE(locked.Enabled());
  EXPECT_EQ(Badge(locked), nullptr);
  EXPECT_EQ(upgrades->onStatsChanged.ListenerCount(), listening - 1);
  // The link is gone at once; the badge object itself is given a frame to be destroyed, after
  // which the reference reads as null.
  Step();
  EXPECT_TRUE(IsNull(badge));
}

TEST_F(LockedZoneTest, FindsTheTornadoWhenItWasNotInjected) {
  LockedZone& locked = MakeLocked(2);
  EXPECT_EQ(locked._hurricane.Get(), hurricane);
}

TEST_F(LockedZoneTest, DisablingALockedZoneRemovesTheBadgeAndStopsListening) {
  // Other listeners may already be subscribed, so later counts are compared with this one rather
  // than with zero.
  const std::size_t before = upgrades->onStatsChanged.ListenerCount();
  LockedZone& locked = MakeLocked(3);
  EXPECT_EQ(upgrades->onStatsChanged.ListenerCount(), before + 1);
  locked.GetGameObject().SetActive(false);
  EXPECT_EQ(hud.controller->LinkCount(), 0u);
  EXPECT_EQ(upgrades->onStatsChanged.ListenerCount(), before);
}

TEST_F(LockedZoneTest, WithoutASourceThatNeedsPowerItDisablesItself) {
  struct Case {
    const char* name;
    bool withObject;
  };
  for (const Case c : {Case{"no source", false}, Case{"a source that needs no power", true}}) {
    SCOPED_TRACE(c.name);
    auto& go = engine::GameObject::Create("Zone");
    go.SetActive(false);
    LockedZone& locked = go.AddComponent<LockedZone>();
    // A Transform is a real object without a required power, unlike the null source of the first
    // case; both must end in a disabled zone.
    if (c.withObject) locked._reqSource = &go.GetTransform();
    go.SetActive(true);
    EXPECT_FALSE(locked.Enabled());
    EXPECT_EQ(hud.controller->LinkCount(), 0u);
  }
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "_reqSource"));
}

}  // namespace
