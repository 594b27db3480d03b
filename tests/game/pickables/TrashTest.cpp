// Trash and gold: the rise time, the vanish at the top with its pooled effect, the payout
// at capture rounded half to even and booked by its source, and reuse after a return to
// the pool.
#include <gtest/gtest.h>

#include "game/economy/GoldLedger.h"
#include "game/pickables/Gold.h"
#include "game/pickables/Trash.h"
#include "game/tornado/CaptureFixture.h"
#include "services/pool/ObjectPoolController.h"
#include "services/pool/PoolInformation.h"

namespace {

using capturetest::CaptureTest;
using capturetest::UpgradeKeys;
using ToolsAndMechanics::ObjectPool::ObjectPoolController;
using ToolsAndMechanics::ObjectPool::PoolableObjectData;

class TrashTest : public CaptureTest {
 protected:
  // Builds a piece of type T on a capturable object. The object is switched off while T is added
  // and Init runs, so its activation finds the piece complete.
  template <class T = Trash>
  T& MakeTrash(const glm::vec3& at = {3, 0, 0}) {
    Pickable& p = MakePickable(at);
    auto& go = p.GetGameObject();
    go.SetActive(false);
    T& t = go.template AddComponent<T>();
    t.Init();
    go.SetActive(true);
    return t;
  }
  // The profit, purse and stats are filled in after the piece is already active. That is early
  // enough because they are used at capture, so finish any changes before TakePickable.
  Gold& MakeGold(int profit) {
    Gold& g = MakeTrash<Gold>();
    g.profit = profit;
    g.resourcesManager = resources;
    g._hurricaneStats = stats;
    return g;
  }
  int GoldValue() const { return resources->DefaultValue(); }
};

TEST_F(TrashTest, RiseTimeBlendsTheFixedTimeAndTheClimbAtItsSpeed) {
  // The climb runs from 2 to 5 at speed 5, which takes 0.6 s; the fixed time is 3 s. Balance 1
  // gives the fixed time, 0 the climb, and 0.5 gives 1.5 + 0.3 = 1.8 s.
  struct Case {
    float balance;
    float expected;  // s, for a piece drawn at height 2 with speed 5 (top at 4 + 1)
  };
  for (const Case c : {Case{1.0f, 3.0f}, Case{0.0f, 3.0f / 5.0f}, Case{0.5f, 0.5f * 3.0f + 0.5f * 0.6f}}) {
    SCOPED_TRACE(c.balance);
    Trash& t = MakeTrash();
    t.timeSpeedBallance = c.balance;
    // A band with equal ends forces the drawn height to 2. The real band is put back afterwards,
    // and raising the event by hand rebuilds the rise without drawing a new height.
    statsConfig->PickableHeight = {2.0f, 2.0f};
    Pickable* p = t.Pickable();
    p->PrepareForHurricane(*hurricane);
    statsConfig->PickableHeight = {1.0f, 4.0f};
    // Re-prepare at the drawn height 2 against the real top of 4.
    p->onPreparation.Raise(*hurricane);
    EXPECT_NEAR(t.RiseSequence().Duration(), c.expected, 1e-4f);
    // Preparation only builds the rise.
    EXPECT_FALSE(t.RiseSequence().IsPlaying());
  }
}

TEST_F(TrashTest, APieceWithoutFlyingSpeedRisesOnTheFixedTimeAlone) {
  Trash& t = MakeTrash();
  // A speed of zero would make the climb time a division by zero, so that share is left out. The
  // fixed share keeps its weight: 0.2 × 3 = 0.6 s at the default balance.
  t.Pickable()->Stats()->LinearSpeedRange = {0.0f, 0.0f};
  t.Pickable()->PrepareForHurricane(*hurricane);
  EXPECT_NEAR(t.RiseSequence().Duration(), 0.2f * 3.0f, 1e-5f);
}

TEST_F(TrashTest, ACapturedPieceRisesVanishesAndFreesItsCapacity) {
  Trash& t = MakeTrash();
  t.timeSpeedBallance = 1.0f;
  t.disappearTime = 1.0f;
  ASSERT_TRUE(hurricane->TakePickable(t.Pickable()));
  EXPECT_TRUE(t.IsPicked());
  // The piece is destroyed further down, after which t must not be touched; this reference can
  // still be asked whether the object exists.
  const engine::Ref<engine::GameObject> go(t.GetGameObject());
  Step(30);
  ASSERT_TRUE(IsNotNull(go));
  EXPECT_GT(t.Pickable()->HeightInHurricane(), 1.0f);
  // 70 frames in all, about 1.17 s, pass the 1 s rise time, while the first 30 stop halfway up.
  Step(40);
  EXPECT_TRUE(IsNull(go)) << "a piece from no pool is destroyed";
  EXPECT_EQ(hurricane->CapacityUsed(), 0);
  EXPECT_TRUE(hurricane->PickedObjects().empty());
}

TEST_F(TrashTest, ThePooledPieceReturnsSpawnsItsEffectAndStartsFreshAtReuse) {
  auto& poolGo = engine::GameObject::Create("Pool");
  auto& pool = poolGo.AddComponent<ObjectPoolController>();
  auto& effectTemplate = engine::GameObject::CreateIn(Engine().TemplatesScene(), "Puff");
  // One effect is made in advance and no trash piece, so the queue counts below can be read
  // directly: the effect's goes from 1 to 0 and the trash's from 0 to 1.
  auto vfx = PoolableObjectData::Create(&effectTemplate, 1);
  auto& trashTemplate = engine::GameObject::CreateIn(Engine().TemplatesScene(), "Trash");
  trashTemplate.SetLayer(capturetest::kPickableLayer);
  trashTemplate.AddComponent<Pickable>();
  Trash& templateTrash = trashTemplate.AddComponent<Trash>();
  templateTrash.timeSpeedBallance = 1.0f;
  templateTrash.disappearTime = 0.5f;
  templateTrash.disappearVFX = vfx.get();
  auto trashData = PoolableObjectData::Create(&trashTemplate, 0);

  engine::GameObject* go = pool.Spawn(trashData.get(), {3, 0, 0});
  ASSERT_NE(go, nullptr);
  Trash& t = *go->GetComponent<Trash>();
  // The controller is a scene object, so it is given to the spawned piece and not to the template.
  t.poolController = &pool;
  t.Pickable()->SetStats(MakeStats());
  t.Pickable()->_technicalConfig = technical.get();
  ASSERT_TRUE(hurricane->TakePickable(t.Pickable()));
  Step(120);
  EXPECT_FALSE(go->ActiveSelf()) << "back in its pool";
  EXPECT_FALSE(t.IsPicked());
  EXPECT_FALSE(t.Pickable()->IsParented());
  EXPECT_EQ(pool.QueuedCount(trashData.get()), 1u);
  EXPECT_EQ(pool.QueuedCount(vfx.get()), 0u) << "the one pre-made effect is out";

  // The queue holds just this piece, so it must come back. Its picked mark has to be cleared by
  // then, since a piece still marked as picked builds no new rise.
  engine::GameObject* again = pool.Spawn(trashData.get(), {5, 0, 0});
  EXPECT_EQ(again, go);
  ASSERT_TRUE(hurricane->TakePickable(t.Pickable()));
  EXPECT_TRUE(t.IsPicked());
  EXPECT_TRUE(t.RiseSequence().IsActive());
}

TEST(GoldPayoutTest, RoundsHalfToEven) {
  struct Case {
    float multiplier;
    int profit;
    int expected;
  };
  // The halves are exact in binary, so the rule shows: 7.5 gives 8, 2.5 gives 2, 10.5 gives 10 and
  // 3.5 gives 4. Rounding halves up would turn 2.5 into 3 and 10.5 into 11.
  for (const Case c : {Case{1.5f, 5, 8}, Case{1.25f, 2, 2}, Case{1.5f, 7, 10}, Case{1.0f, 3, 3}, Case{1.25f, 6, 8},
                       Case{2.5f, 1, 2}, Case{3.5f, 1, 4}, Case{1.0f, 0, 0}}) {
    EXPECT_EQ(Gold::Payout(c.multiplier, c.profit), c.expected) << c.multiplier << " × " << c.profit;
  }
}

TEST(GoldPayoutTest, APayoutPastTheIntRangeIsHeldAtItsEnd) {
  EXPECT_EQ(Gold::Payout(4.0f, 2147483600), 2147483647);
  // The lowest int is written as a subtraction because 2147483648 does not fit an int literal.
  EXPECT_EQ(Gold::Payout(-4.0f, 2147483600), -2147483647 - 1);
}

TEST_F(TrashTest, GoldNearTheMaximumStopsThereInsteadOfTurningNegative) {
  SetLevel(UpgradeKeys::Income, 2);  // × 1.5
  // The purse has room for 47 more, and the payout is 1.5 × 100 = 150.
  resources->SetDefaultValue(2147483600);
  Gold& g = MakeGold(100);
  ASSERT_TRUE(hurricane->TakePickable(g.Pickable()));
  EXPECT_EQ(GoldValue(), 2147483647);
  EXPECT_EQ(GameSaver::Save().resources["Gold"], 2147483647);
  // The island's count is stored apart from the purse. The purse is already full here, yet the
  // count still rises, so it follows the payout and not what the purse could take.
  resources->SetValueFleeting(Gold::kLevelGoldKey, 2147483600);
  Gold& more = MakeGold(100);
  ASSERT_TRUE(hurricane->TakePickable(more.Pickable()));
  EXPECT_EQ(resources->GetValueFleeting(Gold::kLevelGoldKey), 2147483647) << "the island's count stops there too";
}

TEST_F(TrashTest, GoldPaysAtCaptureUnderTheIncomeMultiplierAndOnlyOnce) {
  SetLevel(UpgradeKeys::Income, 2);  // × 1.5
  Gold& g = MakeGold(5);
  ASSERT_TRUE(hurricane->TakePickable(g.Pickable()));
  EXPECT_EQ(GoldValue(), 8);
  EXPECT_EQ(GameSaver::Save().resources["Gold"], 8) << "written through to the save";
  // Still marked picked: a second capture event pays nothing and builds no new rise.
  const engine::Sequence rise = g.RiseSequence();
  g.Pickable()->onPreparation.Raise(*hurricane);
  g.Pickable()->onPick.Raise();
  EXPECT_EQ(GoldValue(), 8);
  EXPECT_EQ(g.RiseSequence(), rise);
}

TEST_F(TrashTest, GoldWhoseRiseIsCutShortHasAlreadyPaid) {
  Gold& g = MakeGold(4);
  ASSERT_TRUE(hurricane->TakePickable(g.Pickable()));
  // The piece is switched off before a single frame has run, so the gold can only have come from
  // the capture itself. The tornado still lists the piece because the vanish at the top is what
  // would have removed it.
  g.GetGameObject().SetActive(false);
  Step(300);
  EXPECT_EQ(GoldValue(), 4);
  EXPECT_FALSE(g.RiseSequence().IsActive());
  EXPECT_EQ(hurricane->PickedObjects().size(), 1u) << "no vanish ran";
}

TEST_F(TrashTest, EachPayoutIsBookedUnderItsSourceAsPaidNotAsAuthored) {
  SetLevel(UpgradeKeys::Income, 2);  // × 1.5
  struct Case {
    GoldSource source;
    int profit;
    int booked;
  };
  // At × 1.5 the payouts are 6, 3 and 7.5, the last rounded to 8, which makes 17 in all.
  const Case cases[] = {{GoldSource::LevelCoin, 4, 6}, {GoldSource::Trash, 2, 3}, {GoldSource::VillagerCoin, 5, 8}};
  const GoldLedger& ledger = Engine().Service<GoldLedger>();
  long long total = 0;
  for (const Case& c : cases) {
    Gold& g = MakeGold(c.profit);
    g.source = c.source;
    const long long before = ledger.Earned(c.source);
    ASSERT_TRUE(hurricane->TakePickable(g.Pickable()));
    EXPECT_EQ(ledger.Earned(c.source) - before, c.booked) << static_cast<int>(c.source);
    total += c.booked;
  }
  long long booked = 0;
  // This sums the full totals, not differences, so it holds only if the ledger starts empty for
  // the test.
  for (const Case& c : cases) booked += ledger.Earned(c.source);
  EXPECT_EQ(booked, total) << "each payout under one source only";
  EXPECT_EQ(GoldValue(), total);
  EXPECT_EQ(ledger.Spent(), 0);
  EXPECT_EQ(resources->GetValueFleeting(Gold::kLevelGoldKey), total) << "the island's own gold, for the win window";
}

TEST_F(TrashTest, GoldHeldAtTheMaximumBooksOnlyWhatItAdded) {
  // The purse has room for 7 of the 100, and those 7 are what the ledger books. The piece sets no
  // source, so it counts as a level coin.
  resources->SetDefaultValue(2147483640);
  Gold& g = MakeGold(100);
  ASSERT_TRUE(hurricane->TakePickable(g.Pickable()));
  EXPECT_EQ(Engine().Service<GoldLedger>().Earned(GoldSource::LevelCoin), 7);
}

}  // namespace
