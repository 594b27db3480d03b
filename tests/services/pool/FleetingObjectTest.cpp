/*
 * Checks when an object with a limited life despawns and what stops or restarts its countdown.
 * Enabling starts the countdown, disabling or cancelling ends it, and a new lifetime replaces it.
 * When time runs out, a pooled object returns to its queue and any other is destroyed. Time
 * advances only through the steps the tests make, so each deadline is checked from both sides.
 */
#include <gtest/gtest.h>

#include "PoolFixture.h"
#include "services/pool/FleetingObject.h"
#include "services/pool/PoolInformation.h"

namespace {

using engine::GameObject;
using ToolsAndMechanics::ObjectPool::FleetingObject;

// Frames are 1/60 s; checks sit a few frames either side of a deadline.
class FleetingObjectTest : public pooltest::PoolTest {
 protected:
  // Adding one half before the cast rounds to the nearest frame; plain truncation would lose a
  // frame when the product falls just below a whole number. 0.4 s gives 24 frames and 0.2 s gives
  // 12.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  FleetingObject& MakePlain(float life) {
    GameObject& go = GameObject::Create("Effect");
    // Kept inactive during setup, so the life is already set when enabling starts the countdown.
    go.SetActive(false);
    auto& fleeting = go.AddComponent<FleetingObject>();
    fleeting.defaultDespawnTime = life;
    go.SetActive(true);
    return fleeting;
  }
};

TEST_F(FleetingObjectTest, APooledEffectGoesBackToItsPoolItsLifeAfterEveryEnabling) {
  Data& data = MakeData(0, "Splash");
  auto* templateObject = data.Template().Get();
  // Added to the template before the pool exists, so the spawned instances carry the component and
  // its life.
  templateObject->AddComponent<FleetingObject>().defaultDespawnTime = 0.5f;
  Pool& pool = MakePool();
  GameObject* go = pool.Spawn(&data, true);
  auto* fleeting = go->GetComponent<FleetingObject>();
  EXPECT_FLOAT_EQ(fleeting->DespawnTime(), 0.5f);
  // The life of 0.5 s is 30 frames: the object is active after 24 and gone after 36. The second
  // round repeats this on the reused instance, which fails if time left from the first round
  // carries over.
  for (int round = 0; round < 2; ++round) {
    StepSeconds(0.4f);
    EXPECT_TRUE(go->ActiveSelf()) << "round " << round;
    StepSeconds(0.2f);
    EXPECT_FALSE(go->ActiveSelf()) << "round " << round;
    EXPECT_EQ(pool.QueuedCount(&data), 1u);
    ASSERT_EQ(pool.Spawn(&data, true), go) << "the reused instance counts its life afresh";
  }
}

TEST_F(FleetingObjectTest, AnObjectNoPoolMadeIsDestroyed) {
  FleetingObject& fleeting = MakePlain(0.5f);
  const engine::Ref<GameObject> ref(fleeting.GetGameObject());
  StepSeconds(0.4f);
  EXPECT_TRUE(engine::IsNotNull(ref));
  StepSeconds(0.2f);
  EXPECT_TRUE(engine::IsNull(ref));
}

// The object is enabled for 24 frames, disabled for 30, then enabled for 24 more. That is 48
// active frames against a life of 30, so it survives only if the second enabling starts from zero.
TEST_F(FleetingObjectTest, DisablingCancelsAndEnablingStartsTheFullLifeAgain) {
  FleetingObject& fleeting = MakePlain(0.5f);
  GameObject& go = fleeting.GetGameObject();
  StepSeconds(0.4f);
  go.SetActive(false);
  StepSeconds(0.5f);
  go.SetActive(true);
  StepSeconds(0.4f);
  EXPECT_TRUE(go.ActiveSelf());
  // About 6 frames remain at this point; 60 more pass without a despawn.
  fleeting.CancelDespawn();
  StepSeconds(1.0f);
  EXPECT_TRUE(engine::IsNotNull(engine::Ref<GameObject>(go))) << "a cancelled despawn never comes";
}

// Tried in both directions. A life of 5 s cut to 0.3 s, or 18 frames, is alive after 12 and gone
// after 24. A life of 0.2 s extended to 1 s is still alive after 30 frames, well past its first
// deadline.
TEST_F(FleetingObjectTest, SetRemainingLifetimeReplacesTheScheduleOfAnActiveObject) {
  FleetingObject& longLived = MakePlain(5.0f);
  const engine::Ref<GameObject> longRef(longLived.GetGameObject());
  longLived.SetRemainingLifetime(0.3f);
  StepSeconds(0.2f);
  EXPECT_TRUE(engine::IsNotNull(longRef));
  StepSeconds(0.2f);
  EXPECT_TRUE(engine::IsNull(longRef));

  FleetingObject& shortLived = MakePlain(0.2f);
  const engine::Ref<GameObject> shortRef(shortLived.GetGameObject());
  shortLived.SetRemainingLifetime(1.0f);
  StepSeconds(0.5f);
  EXPECT_TRUE(engine::IsNotNull(shortRef)) << "the earlier schedule was cancelled";
  EXPECT_FLOAT_EQ(shortLived.DespawnTime(), 0.2f) << "an active object keeps its default life";
}

// No step is made between the call and the checks, so the return cannot wait for the next tick.
TEST_F(FleetingObjectTest, AZeroLifetimeDespawnsAnActiveObjectAtOnce) {
  Data& data = MakeData(0, "Splash");
  data.Template()->AddComponent<FleetingObject>();
  Pool& pool = MakePool();
  GameObject* go = pool.Spawn(&data, true);
  go->GetComponent<FleetingObject>()->SetRemainingLifetime(0.0f);
  EXPECT_FALSE(go->ActiveSelf()) << "back in the pool within the call";
  EXPECT_EQ(pool.QueuedCount(&data), 1u);
}

// On an inactive object the call changes the stored life, here from 5 s to 0, instead of starting
// a countdown. On an active object the stored life stays as it was.
TEST_F(FleetingObjectTest, OnAnInactiveObjectTheLifetimeAppliesToEveryLaterEnabling) {
  Data& data = MakeData(0, "Splash");
  data.Template()->AddComponent<FleetingObject>().defaultDespawnTime = 5.0f;
  Pool& pool = MakePool();
  GameObject* go = pool.Spawn(&data, false);
  auto* fleeting = go->GetComponent<FleetingObject>();
  go->SetActive(false);
  fleeting->SetRemainingLifetime(0.0f);
  EXPECT_FLOAT_EQ(fleeting->DespawnTime(), 0.0f);
  for (int round = 0; round < 2; ++round) {
    go->SetActive(true);
    // A zero life that comes from enabling takes effect on the next tick, not inside SetActive.
    Step();
    EXPECT_FALSE(go->ActiveSelf()) << "round " << round << ": despawned on the first tick";
    // Spawning the same instance again proves it went back to the queue, and readies it for the
    // second round, where the zero life must still hold.
    ASSERT_EQ(pool.Spawn(&data, false), go);
  }
}

}  // namespace
