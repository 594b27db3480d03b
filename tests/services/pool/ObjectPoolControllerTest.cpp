/*
 * Checks the pool controller by what it leaves visible: queue lengths, the children of its pooled
 * root, the probes' wake counts, the error log and the instances handed out. A typical case makes
 * a data asset with an initial count, wakes a controller over it with MakePool, then spawns and
 * despawns. The asset is the key of its queue, so filling, spawning and counting must use the same
 * one. Instances are compared by address, because that is what tells a reused clone from a new
 * one.
 */
#include <gmock/gmock.h>

#include "PoolFixture.h"
#include "engine/core/Engine.h"
#include "services/pool/DuplicatePoolKeyException.h"
#include "services/pool/ExtensionSceneObject.h"
#include "services/pool/PoolInformation.h"
#include "util/Exceptions.h"

namespace {

using engine::GameObject;
using pooltest::PooledProbe;
using ToolsAndMechanics::ObjectPool::DuplicatePoolKeyException;
using ToolsAndMechanics::ObjectPool::ExtensionSceneObject;
using ToolsAndMechanics::ObjectPool::PoolInformation;

class ObjectPoolControllerTest : public pooltest::PoolTest {
 protected:
  // The pointer is dereferenced unchecked, so a test has to pass a live instance, such as one
  // Spawn has just returned.
  static void Despawn(GameObject* go) { ExtensionSceneObject::Despawn(*go, false); }
};

TEST_F(ObjectPoolControllerTest, InitialisationPrefillsSleepingInjectedClonesUnderThePooledRoot) {
  Data& fish = MakeData(3);
  auto& go = GameObject::Create("Pool");
  // The object is inactive while the component is added, so the list and the listener are in place
  // before the pool wakes. On an active object AddComponent would initialise it at once, with an
  // empty list and nobody counting the event.
  go.SetActive(false);
  Pool& pool = go.AddComponent<Pool>();
  pool.dataList = {&fish};
  int inits = 0;
  pool.OnPoolInit.Subscribe([&] { ++inits; });
  go.SetActive(true);

  EXPECT_TRUE(pool.IsInited());
  EXPECT_EQ(inits, 1);
  engine::Transform* root = pool.ObjRoot();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetGameObject().Name(), "[PooledObj]");
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_EQ(root->GetGameObject().GetScene(), Engine().ActiveScene());
  ASSERT_EQ(root->ChildCount(), 3u);
  EXPECT_EQ(pool.QueuedCount(&fish), 3u);
  // An awake count of 0 proves more than the inactive flag does: a clone switched on for a moment
  // while being made would have woken and counted 1.
  for (engine::Transform* child : root->Children()) {
    const GameObject& clone = child->GetGameObject();
    EXPECT_FALSE(clone.ActiveSelf());
    EXPECT_EQ(clone.GetComponent<PooledProbe>()->awakes, 0) << "pre-filled clones wake only when handed out";
    EXPECT_EQ(clone.GetComponent<PooledProbe>()->service.Get(), service) << "injected from the project container";
    const auto* info = clone.GetComponent<PoolInformation>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->ObjectPool().Get(), &pool);
    EXPECT_EQ(info->Data().Get(), &fish);
  }
  // This inactive helper sits under the controller's own object, not under the pooled root. It has
  // to be empty once filling is done, because a clone left below it would stay inactive in the
  // hierarchy even with its own flag set.
  engine::Transform* spawnRoot = go.GetTransform().Find("[DisabledPooledObjSpawn]");
  ASSERT_NE(spawnRoot, nullptr);
  EXPECT_FALSE(spawnRoot->GetGameObject().ActiveSelf());
  EXPECT_EQ(spawnRoot->ChildCount(), 0u);

  // The listener is still subscribed here, so a second run of the initialisation would raise the
  // count to 2.
  pool.InitPool();
  EXPECT_EQ(inits, 1) << "initialisation runs once";
}

TEST_F(ObjectPoolControllerTest, SpawnHandsOutIdleInstancesFirstInFirstOutAtTheGivenPose) {
  Data& fish = MakeData(2);
  Pool& pool = MakePool({&fish});
  const glm::quat turn = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  GameObject* a = pool.Spawn(&fish, {1, 2, 3}, turn, true);
  GameObject* b = pool.Spawn(&fish, {4, 5, 6});
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  // Relies on the children of the root standing in the order they were filled, so child 0 is the
  // head of the queue.
  EXPECT_EQ(&a->GetTransform(), &pool.ObjRoot()->GetChild(0)) << "the oldest idle instance goes first";
  EXPECT_TRUE(a->ActiveInHierarchy());
  EXPECT_EQ(ProbeOf(a).awakes, 1);
  EXPECT_EQ(a->GetTransform().Position(), glm::vec3(1, 2, 3));
  // The dot product of two equal unit quaternions is 1, so this compares the rotations with room
  // for rounding.
  EXPECT_NEAR(glm::dot(a->GetTransform().Rotation(), turn), 1.0f, 1e-5f);
  EXPECT_EQ(a->GetTransform().Parent(), pool.ObjRoot()) << "handed-out instances stay under the root";

  // b goes back before a, so the queue reads b, a and the next two spawns must give b and then a.
  // A stack would give a first.
  Despawn(b);
  Despawn(a);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_EQ(pool.QueuedCount(&fish), 2u);
  EXPECT_EQ(pool.Spawn(&fish, true), b);
  EXPECT_EQ(pool.Spawn(&fish, true), a);
  // Four spawns in total were served by the two pre-filled clones, so nothing was added under the
  // root.
  EXPECT_EQ(pool.ObjRoot()->ChildCount(), 2u);
}

TEST_F(ObjectPoolControllerTest, AnUnknownKeyGetsAQueueOnFirstSpawnAndItsReturnedInstanceIsReused) {
  Data& fish = MakeData(0);
  // The asset is not in the pool's list, so initialisation makes no queue for it; the first Spawn
  // has to.
  Pool& pool = MakePool();
  EXPECT_FALSE(pool.HasQueue(&fish));
  GameObject* first = pool.Spawn(&fish, true);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(pool.HasQueue(&fish));
  // The queue exists but is empty: an instance in use is not in it, and the clone made on demand
  // went straight to the caller.
  EXPECT_EQ(pool.QueuedCount(&fish), 0u);
  EXPECT_EQ(ProbeOf(first).service.Get(), service) << "clones made on demand are injected too";
  ASSERT_NE(first->GetComponent<PoolInformation>(), nullptr);
  Despawn(first);
  EXPECT_EQ(pool.Spawn(&fish, true), first);
}

TEST_F(ObjectPoolControllerTest, EveryShortfallMakesOneInstanceAndAllOfThemStayWithThePool) {
  Data& fish = MakeData(1);
  Pool& pool = MakePool({&fish});
  std::vector<GameObject*> out;
  // The first spawn takes the one pre-filled clone and the other two find the queue empty, so each
  // makes one: 1 + 2 = 3 children under the root.
  for (int i = 0; i < 3; ++i) out.push_back(pool.Spawn(&fish, true));
  EXPECT_EQ(pool.ObjRoot()->ChildCount(), 3u);
  EXPECT_NE(out[0], out[1]);
  EXPECT_NE(out[1], out[2]);
  // Returned in the order they were handed out, so first in, first out makes the second round
  // repeat the first one exactly.
  for (GameObject* go : out) Despawn(go);
  EXPECT_EQ(pool.QueuedCount(&fish), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pool.Spawn(&fish, true), out[static_cast<std::size_t>(i)]);
  EXPECT_EQ(pool.ObjRoot()->ChildCount(), 3u) << "the pool grew to the peak and made nothing more";
}

// One row of the inactive-spawn table. An initial count of 1 makes Spawn take an idle clone, and 0
// makes it clone the template on the spot; only in the second case does the template's own active
// flag decide the result.
struct InactiveSpawnCase {
  // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits and
  // underscores.
  const char* name;
  int initCount;
  bool templateActive;
  bool expectActive;
};

class InactiveSpawnTest : public ObjectPoolControllerTest, public testing::WithParamInterface<InactiveSpawnCase> {};

TEST_P(InactiveSpawnTest, IdleInstancesStayInactiveButNewOnesKeepTheTemplatesState) {
  const InactiveSpawnCase& c = GetParam();
  Data& fish = MakeData(c.initCount, "Fish", c.templateActive);
  Pool& pool = MakePool({&fish});
  // Passing false does not switch the instance off, it only skips switching it on. An idle clone
  // therefore stays inactive, while a new clone of an active template comes out active.
  GameObject* go = pool.Spawn(&fish, false);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->ActiveSelf(), c.expectActive);
  // A clone wakes when it first becomes active, so the wake count has to agree with the active
  // flag: 1 for the active row and 0 for the others.
  EXPECT_EQ(ProbeOf(go).awakes, c.expectActive ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, InactiveSpawnTest,
                         testing::Values(InactiveSpawnCase{"IdleOfActiveTemplate", 1, true, false},
                                         InactiveSpawnCase{"NewOfActiveTemplate", 0, true, true},
                                         InactiveSpawnCase{"NewOfInactiveTemplate", 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjectPoolControllerTest, AMissingKeyIsAnArgumentNullErrorAndCreatesNothing) {
  Pool& pool = MakePool();
  auto gone = Data::Create(&MakeTemplate(), 2);
  // The reference is taken while the asset lives and the asset is then destroyed, which gives a
  // key that once pointed at something. The loop tries it next to a key that never did, and both
  // must count as missing.
  const engine::Ref<Data> destroyed(gone.get());
  gone.reset();
  for (const engine::Ref<Data>& key : {engine::Ref<Data>(), destroyed}) {
    try {
      pool.Spawn(key, true);
      // Records the failure without leaving the test, so the second key is still tried when the
      // first one is wrongly accepted.
      ADD_FAILURE() << "Spawn accepted a missing key";
    } catch (const ArgumentNullException& e) {
      EXPECT_EQ(e.ParamName(), "data");
    }
  }
  EXPECT_EQ(pool.ObjRoot()->ChildCount(), 0u);
}

TEST_F(ObjectPoolControllerTest, ReturningAnObjectNoPoolMadeLogsTheRussianErrorAndLeavesItAlone) {
  Pool& pool = MakePool();
  GameObject& stranger = GameObject::Create("Stranger");
  EXPECT_FALSE(pool.ReturnObject(stranger));
  // The whole list of errors is compared, so a second error would fail the test as well. The text
  // says that no pool was found for the object.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"Для объекта Stranger не найден пул"});
  EXPECT_TRUE(stranger.ActiveSelf());
  EXPECT_EQ(stranger.GetTransform().Parent(), nullptr);
}

TEST_F(ObjectPoolControllerTest, AReturnNestedInTheObjectsOwnDisableIsRefusedButStillAnnounced) {
  Data& fish = MakeData(0);
  Pool& pool = MakePool();
  GameObject* go = pool.Spawn(&fish, true);
  auto* info = go->GetComponent<PoolInformation>();
  int returns = 0;
  info->OnReturnToPool.Subscribe([&] { ++returns; });
  // Runs while the outer return is deactivating the object, so the nested ReturnToPool arrives
  // when IsDespawning is already true. It is refused with the logged error, yet it still raises
  // OnReturnToPool, which makes two announcements for one queue entry.
  ProbeOf(go).onDisable = [&](PooledProbe&) {
    EXPECT_TRUE(info->IsDespawning());
    info->ReturnToPool();
  };
  info->ReturnToPool();
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"Для объекта Fish не найден пул"});
  EXPECT_EQ(returns, 2);
  EXPECT_EQ(pool.QueuedCount(&fish), 1u) << "only the outer return enqueues";
  // The flag has to be cleared once the outer return ends, or the next return of this instance
  // would be refused too.
  EXPECT_FALSE(info->IsDespawning());
}

TEST_F(ObjectPoolControllerTest, AnInstanceDespawnedTwiceIsQueuedTwiceAndItsStaleEntryIsDropped) {
  Data& fish = MakeData(0);
  Pool& pool = MakePool();
  GameObject* go = pool.Spawn(&fish, true);
  Despawn(go);
  // Now the queue holds the same instance twice. The first Spawn takes one entry and activates the
  // object; the second Spawn meets the other entry, sees that its object is active, drops it and
  // makes a new clone.
  Despawn(go);
  EXPECT_EQ(pool.QueuedCount(&fish), 2u);
  EXPECT_EQ(pool.Spawn(&fish, true), go);
  GameObject* next = pool.Spawn(&fish, true);
  EXPECT_NE(next, go) << "the second entry is in use: dropped, and a new instance made";
  EXPECT_EQ(pool.QueuedCount(&fish), 0u);
  EXPECT_TRUE(go->ActiveSelf());
}

TEST_F(ObjectPoolControllerTest, DestroyedInstancesInTheQueueAreDroppedSilently) {
  Data& fish = MakeData(2);
  Pool& pool = MakePool({&fish});
  GameObject& first = pool.ObjRoot()->GetChild(0).GetGameObject();
  // Both references are taken before anything is destroyed, because afterwards the second clone
  // would move up to child 0.
  GameObject& second = pool.ObjRoot()->GetChild(1).GetGameObject();
  Engine().DestroyImmediate(first);
  EXPECT_EQ(pool.Spawn(&fish, true), &second);
  // No line of any level may be logged: a clone destroyed from outside is an expected event for
  // the pool, not an error.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ObjectPoolControllerTest, ATemplateListedTwiceIsReportedAndFilledOnce) {
  Data& fish = MakeData(2);
  Data& gold = MakeData(1, "Gold");
  // The repeated entry must not fill again, so fish stays at 2 and not 4. The repeated and the
  // empty entry give one error each, in list order, and the loop still reaches gold.
  Pool& pool = MakePool({&fish, &fish, nullptr, &gold});
  EXPECT_TRUE(pool.IsInited());
  EXPECT_EQ(pool.QueuedCount(&fish), 2u);
  EXPECT_EQ(pool.QueuedCount(&gold), 1u) << "entries after the problems are still filled";
  const auto errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_THAT(errors[0], testing::HasSubstr("'FishData' is listed twice in dataList"));
  EXPECT_THAT(errors[1], testing::HasSubstr("an entry of dataList is empty"));
  // Called directly, InitForData throws for a key that already has a queue. During initialisation
  // the same case came out as a log line, so one bad entry does not stop the rest.
  EXPECT_THROW(pool.InitForData(&fish), DuplicatePoolKeyException);
}

TEST_F(ObjectPoolControllerTest, AnAssetWithoutTemplateIsReportedAndSpawnsNothing) {
  auto data = Data::Create(nullptr, 2);
  data->SetName("Empty");
  Pool& pool = MakePool({data.get()});
  EXPECT_EQ(pool.Spawn(data.get(), true), nullptr);
  // Only the presence of the message is checked, not how often it is logged, since both the
  // filling and the spawn meet the missing template.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PoolableObjectData 'Empty' has no template"));
  EXPECT_EQ(pool.ObjRoot()->ChildCount(), 0u);
}

TEST_F(ObjectPoolControllerTest, AnyPublicOperationInitialisesAControllerThatHasNotWoken) {
  Data& fish = MakeData(0);
  auto& go = GameObject::Create("Pool");
  go.SetActive(false);
  Pool& pool = go.AddComponent<Pool>();
  EXPECT_FALSE(pool.IsInited());
  // The object is inactive, so Awake has not run and Spawn itself has to initialise the pool
  // first.
  EXPECT_NE(pool.Spawn(&fish, true), nullptr);
  EXPECT_TRUE(pool.IsInited());
  go.SetActive(true);
  EXPECT_EQ(Engine().FindObjectsByType<Pool>().size(), 1u);
  int roots = 0;
  // The pooled root has no parent, so a second initialisation would show up as another scene root
  // of the same name.
  for (GameObject* r : Engine().ActiveScene()->Roots()) roots += r->Name() == "[PooledObj]" ? 1 : 0;
  EXPECT_EQ(roots, 1) << "waking later does not initialise again";
}

TEST_F(ObjectPoolControllerTest, APoolKeptAcrossLoadsKeepsItsRootAcrossLoadsToo) {
  auto& go = GameObject::Create("Pool");
  // Has to come before AddComponent: the object is active, so the pool wakes inside that call and
  // places its root according to the scene it is in at that moment.
  engine::DontDestroyOnLoad(go);
  Pool& pool = go.AddComponent<Pool>();
  ASSERT_TRUE(pool.IsInited());
  EXPECT_EQ(pool.ObjRoot()->GetGameObject().GetScene()->GetKind(), engine::Scene::Kind::DontDestroyOnLoad);
}

TEST_F(ObjectPoolControllerTest, InstancesOfAPooledRootThatWentAwayAreDroppedAndANewRootIsMade) {
  Data& fish = MakeData(2);
  Pool& pool = MakePool({&fish});
  // Takes both idle clones along with the root, leaving two dead entries in the queue. The next
  // Spawn must drop both, make a new root and put a new clone under it, which leaves the queue
  // empty.
  Engine().DestroyImmediate(pool.ObjRoot()->GetGameObject());
  GameObject* go = pool.Spawn(&fish, true);
  ASSERT_NE(go, nullptr);
  ASSERT_NE(pool.ObjRoot(), nullptr);
  EXPECT_EQ(go->GetTransform().Parent(), pool.ObjRoot());
  EXPECT_EQ(pool.QueuedCount(&fish), 0u);
}

// A level's own services and configurations reach the clones of the level's pool, as they
// reach the level's other objects; a pool kept across loads sees only the project's.
TEST_F(ObjectPoolControllerTest, ClonesAreInjectedFromThePoolsSceneUnlessThePoolOutlivesIt) {
  auto& levelServices = GameObject::Create("LevelServices");
  auto& levelService = levelServices.AddComponent<pooltest::PoolService>();
  // The level's container gets its own PoolService next to the one the fixture bound in the
  // project's, so the address in a clone's injected field tells which container served it.
  engine::Container& level = Engine().Service<engine::SceneContexts>().For(*Engine().ActiveScene());
  level.BindInstance(levelService);
  struct Case {
    bool keptAcrossLoads;
    pooltest::PoolService* expected;
  };
  for (const Case c : {Case{false, &levelService}, Case{true, service}}) {
    SCOPED_TRACE(c.keptAcrossLoads ? "kept across loads" : "in the level");
    auto& go = GameObject::Create("Pool");
    go.SetActive(false);
    // Done before the pool wakes, because the clone filled at that point is already injected from
    // the container of the pool's scene.
    if (c.keptAcrossLoads) engine::DontDestroyOnLoad(go);
    auto& pool = go.AddComponent<Pool>();
    Data& data = MakeData(1);
    pool.dataList = {&data};
    go.SetActive(true);
    // With an initial count of 1 the first spawn returns the pre-filled clone and the second one
    // has to be made, so both ways of creating a clone are checked.
    GameObject* prefilled = pool.Spawn(&data, true);
    GameObject* made = pool.Spawn(&data, true);
    EXPECT_EQ(ProbeOf(prefilled).service.Get(), c.expected);
    EXPECT_EQ(ProbeOf(made).service.Get(), c.expected);
  }
}

}  // namespace
