/*
 * Checks what despawning does to an object, which depends on where it came from. An object no pool
 * made is deactivated or destroyed as the flag says; a pooled one goes back to its pool whatever
 * the flag; one whose pool is gone is destroyed. Destruction waits for the end of the frame, so
 * the tests step once before judging whether an object survived.
 */
#include <gtest/gtest.h>

#include "PoolFixture.h"
#include "services/pool/ExtensionComponent.h"
#include "services/pool/ExtensionSceneObject.h"
#include "services/pool/PoolInformation.h"

namespace {

using engine::GameObject;
using ToolsAndMechanics::ObjectPool::ExtensionComponent;
using ToolsAndMechanics::ObjectPool::ExtensionSceneObject;
using ToolsAndMechanics::ObjectPool::PoolInformation;

class DespawnTest : public pooltest::PoolTest {};

struct PlainCase {
  const char* name;
  bool isDefaultDisable;
  bool viaComponent;
  bool expectAlive;
};

// Runs each flag value through both entry points, by object and by component, which must give the
// same result.
class PlainDespawnTest : public DespawnTest, public testing::WithParamInterface<PlainCase> {};

TEST_P(PlainDespawnTest, AnObjectNoPoolMadeIsDeactivatedOrDestroyed) {
  const PlainCase& c = GetParam();
  GameObject& go = GameObject::Create("Plain");
  auto& probe = go.AddComponent<pooltest::PooledProbe>();
  // The reference reads as null once the object is destroyed, so it is what the test checks after
  // the step; in the destroy cases go must not be used by then.
  const engine::Ref<GameObject> ref(go);
  if (c.viaComponent) ExtensionComponent::Despawn(probe, c.isDefaultDisable);
  else ExtensionSceneObject::Despawn(go, c.isDefaultDisable);
  ASSERT_TRUE(engine::IsNotNull(ref)) << "destruction waits for the end of the frame";
  // Deactivation shows at once, while an object due for destruction stays active until the frame
  // ends.
  EXPECT_EQ(go.ActiveSelf(), !c.isDefaultDisable);
  Step();
  EXPECT_EQ(engine::IsNotNull(ref), c.expectAlive);
  EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PlainDespawnTest,
                         testing::Values(PlainCase{"Disable", true, false, true},
                                         PlainCase{"Destroy", false, false, false},
                                         PlainCase{"DisableViaComponent", true, true, true},
                                         PlainCase{"DestroyViaComponent", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DespawnTest, APooledObjectGoesBackToItsPoolWhateverTheFlag) {
  Data& fish = MakeData(0);
  Pool& pool = MakePool();
  for (const bool isDefaultDisable : {false, true}) {
    GameObject* go = pool.Spawn(&fish, {5, 0, 5});
    // Moved out from under its parent, so the later parent check proves that the return put it
    // back.
    go->GetTransform().SetParent(nullptr);
    int returns = 0;
    go->GetComponent<PoolInformation>()->OnReturnToPool.Subscribe([&] { ++returns; });
    ExtensionComponent::Despawn(*go->GetComponent<pooltest::PooledProbe>(), isDefaultDisable);
    Step();
    ASSERT_TRUE(engine::IsNotNull(engine::Ref<GameObject>(go)));
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(go->GetTransform().Parent(), pool.ObjRoot()) << "returned instances live under the root";
    EXPECT_EQ(returns, 1);
    // Getting the same instance again shows it was queued for reuse and not merely switched off.
    EXPECT_EQ(pool.Spawn(&fish, true), go);
  }
}

TEST_F(DespawnTest, APooledObjectWhosePoolIsGoneIsDestroyedWithoutReturnNotice) {
  Data& fish = MakeData(0);
  Pool& pool = MakePool();
  GameObject* go = pool.Spawn(&fish, true);
  // Detached first, so that it has no parent that could take it along when the pool is destroyed.
  go->GetTransform().SetParent(nullptr);
  const engine::Ref<GameObject> ref(go);
  int returns = 0;
  go->GetComponent<PoolInformation>()->OnReturnToPool.Subscribe([&] { ++returns; });
  Engine().DestroyImmediate(pool.GetGameObject());
  // The flag would only deactivate an object no pool made, but here the object is destroyed and
  // its return event stays silent.
  ExtensionSceneObject::Despawn(*go, true);
  Step();
  EXPECT_TRUE(engine::IsNull(ref));
  EXPECT_EQ(returns, 0);
}

}  // namespace
