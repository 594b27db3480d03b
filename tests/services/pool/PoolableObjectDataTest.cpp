/*
 * Checks the data asset that describes a pooled template, both made in code and loaded from JSON,
 * and its role as the key of a queue. Each test hands its assets to a real pool and looks at the
 * queue lengths and the instances that come out.
 */
#include <gtest/gtest.h>

#include "PoolFixture.h"
#include "engine/scene/AssetDatabase.h"
#include "services/pool/PoolInformation.h"

namespace {

using ToolsAndMechanics::ObjectPool::PoolInformation;

class PoolableObjectDataTest : public pooltest::PoolTest {};

TEST_F(PoolableObjectDataTest, CreateMakesAnAssetInMemoryAndAuthoredOnesLoadFromFiles) {
  engine::GameObject& fishTemplate = MakeTemplate();
  const auto made = Data::Create(&fishTemplate, 4);
  EXPECT_EQ(made->InitCount(), 4);
  EXPECT_EQ(made->Template().Get(), &fishTemplate);
  EXPECT_EQ(Data().InitCount(), 10) << "a fresh asset pre-fills ten";

  Write("prefabs/Gold.prefab.json", R"({"name": "Gold", "components": [{"type": "pooltest::PooledProbe"}]})");
  Write("config/Gold.pool.json",
        R"({"type": "ToolsAndMechanics::ObjectPool::PoolableObjectData",
            "fields": {"initCount": 2, "template": {"prefab": "prefabs/Gold.prefab.json"}}})");
  // The database keeps the asset and gives out a reference, so its address can serve as the pool's
  // key, just like that of an asset made in code.
  auto& gold = Engine().Service<engine::AssetDatabase>().Load<Data>("config/Gold.pool.json");
  ASSERT_TRUE(engine::IsNotNull(gold.Template()));
  Pool& pool = MakePool({&gold});
  EXPECT_EQ(pool.QueuedCount(&gold), 2u);
  engine::GameObject* coin = pool.Spawn(&gold, true);
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->Name(), "Gold");
  EXPECT_NE(coin->GetComponent<pooltest::PooledProbe>(), nullptr);
  EXPECT_EQ(coin->GetComponent<PoolInformation>()->Data().Get(), &gold);
}

TEST_F(PoolableObjectDataTest, TwoAssetsOfOneTemplateAreTwoQueues) {
  engine::GameObject& fishTemplate = MakeTemplate();
  const auto first = Data::Create(&fishTemplate, 1);
  const auto second = Data::Create(&fishTemplate, 1);
  Pool& pool = MakePool({first.get(), second.get()});
  engine::GameObject* a = pool.Spawn(first.get(), true);
  a->GetComponent<PoolInformation>()->ReturnToPool();
  EXPECT_EQ(pool.QueuedCount(first.get()), 1u);
  // The first asset's clone went out and came back, and the second's was never touched, so each
  // queue holds 1. A queue shared by template would hold 2.
  EXPECT_EQ(pool.QueuedCount(second.get()), 1u);
  EXPECT_NE(pool.Spawn(second.get(), true), a) << "keys are compared by identity, not by template";
}

}  // namespace
