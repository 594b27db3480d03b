/*
 * Checks how pooled objects are tied to a scene and go back to their pool when that scene unloads.
 * Bind finds or makes the scene's binder and records the object's PoolInformation there; a return
 * from any side takes it off the list again, and the end of the binder returns whatever is left.
 * The pool and its instances live in the scene kept across loads, so an instance that is no longer
 * active after a load was returned, not destroyed with the level.
 */
#include <gmock/gmock.h>

#include "PoolFixture.h"
#include "engine/scene/SceneManager.h"
#include "services/pool/DoubleScenebinderException.h"
#include "services/pool/ExtensionSceneObject.h"
#include "services/pool/PoolInformation.h"
#include "services/pool/Scenebinder.h"
#include "services/pool/ScenebinderRegistry.h"

namespace {

using engine::GameObject;
using engine::Scene;
using ToolsAndMechanics::ObjectPool::DoubleScenebinderException;
using ToolsAndMechanics::ObjectPool::ExtensionSceneObject;
using ToolsAndMechanics::ObjectPool::PoolInformation;
using ToolsAndMechanics::ObjectPool::Scenebinder;
using ToolsAndMechanics::ObjectPool::ScenebinderRegistry;

// The pool is kept across loads, so its instances outlive the level scenes they serve.
class ScenebinderTest : public pooltest::PoolTest {
 protected:
  // The asset has an initial count of 0, so the queue starts empty and SpawnFish makes a clone
  // unless an earlier one was returned. The base class owns the asset, which is why a reference is
  // enough here.
  ScenebinderTest() : fish(MakeData(0)) {
    Write("scenes/A.scene.json", R"({"objects": [{"id": "zone", "name": "Zone"}]})");
    Write("scenes/B.scene.json", R"({"objects": []})");
    auto& go = GameObject::Create("Pool");
    // Moved before the pool is added, because the pool wakes inside AddComponent and its root
    // follows the scene it is in.
    engine::DontDestroyOnLoad(go);
    pool = &go.AddComponent<Pool>();
  }
  engine::SceneManager& Scenes() { return Engine().Service<engine::SceneManager>(); }
  // The reference is good only until the next load, which unloads the scene it refers to.
  Scene& LoadLevel(const std::string& path) {
    EXPECT_TRUE(Scenes().LoadScene(path));
    return *Engine().ActiveScene();
  }
  GameObject& SpawnFish() { return *pool->Spawn(&fish, true); }
  static PoolInformation* Info(GameObject& go) { return go.GetComponent<PoolInformation>(); }
  // A scene without a binder gives an empty list, the same as a binder with nothing bound; a test
  // that needs to tell them apart asks Scenebinder::For.
  static std::vector<PoolInformation*> Bound(const Scene& scene) {
    std::vector<PoolInformation*> out;
    if (Scenebinder* binder = Scenebinder::For(scene))
      for (const auto& ref : binder->Bound()) out.push_back(ref.Get());
    return out;
  }

  Data& fish;
  Pool* pool = nullptr;
};

TEST_F(ScenebinderTest, BindingAnObjectNoPoolMadeBindsNothingButMakesTheScenesBinder) {
  Scene& level = LoadLevel("scenes/A.scene.json");
  GameObject& plain = GameObject::Create("Plain");
  Scenebinder::Bind(plain, level);
  Scenebinder* binder = Scenebinder::For(level);
  ASSERT_NE(binder, nullptr);
  EXPECT_EQ(binder->GetGameObject().Name(), "Scenebinder");
  EXPECT_EQ(binder->GetGameObject().GetScene(), &level);
  EXPECT_TRUE(binder->IsInit());
  EXPECT_TRUE(binder->Bound().empty());
}

TEST_F(ScenebinderTest, UnloadingTheSceneReturnsItsBoundObjectsLatestFirst) {
  Scene& level = LoadLevel("scenes/A.scene.json");
  std::vector<GameObject*> fishes = {&SpawnFish(), &SpawnFish(), &SpawnFish()};
  std::vector<GameObject*> returned;
  for (GameObject* f : fishes) {
    // f is captured by value, since the loop variable changes with each pass, while the list is
    // captured by reference to collect the order of the returns.
    Info(*f)->OnReturnToPool.Subscribe([&returned, f] { returned.push_back(f); });
    Scenebinder::Bind(*f, level);
  }
  Scenebinder::Bind(*fishes[0], level);
  EXPECT_EQ(Bound(level).size(), 3u) << "a second binding of one object is ignored";

  LoadLevel("scenes/B.scene.json");
  // Bound as 0, 1, 2 and returned as 2, 1, 0. The vector comparison also fails if an object is
  // returned twice.
  EXPECT_EQ(returned, (std::vector<GameObject*>{fishes[2], fishes[1], fishes[0]}));
  for (GameObject* f : fishes) {
    EXPECT_FALSE(f->ActiveSelf());
    EXPECT_EQ(f->GetTransform().Parent(), pool->ObjRoot());
  }
  EXPECT_EQ(pool->QueuedCount(&fish), 3u);
  EXPECT_EQ(Engine().Service<ScenebinderRegistry>().Count(), 0u) << "the unloaded scene is forgotten";
}

TEST_F(ScenebinderTest, AnObjectReturnedEarlierIsNoLongerBoundAndMustBeBoundAgainAfterReuse) {
  Scene& level = LoadLevel("scenes/A.scene.json");
  GameObject& f = SpawnFish();
  Scenebinder::Bind(f, level);
  ExtensionSceneObject::Despawn(f, false);
  EXPECT_TRUE(Bound(level).empty());
  EXPECT_EQ(Info(f)->OnReturnToPool.ListenerCount(), 0u) << "the one-shot listener is gone";
  // The only idle instance is f, so the pool must hand out the same object again. It comes back
  // without its old binding, and the load that follows must not touch it.
  ASSERT_EQ(&SpawnFish(), &f);
  LoadLevel("scenes/B.scene.json");
  EXPECT_TRUE(f.ActiveSelf()) << "not bound any more, so the unload leaves it alone";
}

TEST_F(ScenebinderTest, AnObjectBoundToTwoScenesLeavesBothAtItsFirstReturn) {
  Scene& level = LoadLevel("scenes/A.scene.json");
  Scene& other = Engine().CreateScene("scenes/Other.scene.json", Scene::Kind::Regular);
  // The second scene goes live next to the level without replacing it, so both can hold a binder
  // at the same time.
  Engine().GoLive(other);
  GameObject& f = SpawnFish();
  Scenebinder::Bind(f, level);
  Scenebinder::Bind(f, other);
  EXPECT_EQ(Bound(level), std::vector<PoolInformation*>{Info(f)});
  EXPECT_EQ(Bound(other), std::vector<PoolInformation*>{Info(f)});
  // One return has to reach both binders; an entry left in either would return the object a second
  // time when that scene unloads, perhaps while it is in use elsewhere.
  ExtensionSceneObject::Despawn(f, false);
  EXPECT_TRUE(Bound(level).empty());
  EXPECT_TRUE(Bound(other).empty());
}

TEST_F(ScenebinderTest, BindBySpawnerUsesTheSpawnersSceneOrTheActiveOneWhenItIsMissing) {
  Scene& level = LoadLevel("scenes/A.scene.json");
  Scene& other = Engine().CreateScene("scenes/Other.scene.json", Scene::Kind::Regular);
  Engine().GoLive(other);
  GameObject& spawner = GameObject::CreateIn(other, "Spawner");
  GameObject& byOther = SpawnFish();
  GameObject& byNobody = SpawnFish();
  Scenebinder::Bind(byOther, engine::Ref<GameObject>(spawner));
  // Without a spawner the active scene is used, which is still the level: making the other scene
  // live did not make it active.
  Scenebinder::Bind(byNobody, nullptr);
  EXPECT_EQ(Bound(other), std::vector<PoolInformation*>{Info(byOther)});
  EXPECT_EQ(Bound(level), std::vector<PoolInformation*>{Info(byNobody)});
}

TEST_F(ScenebinderTest, WhatABoundPooledObjectSpawnsIsBoundToTheSceneItServes) {
  Scene& level = LoadLevel("scenes/A.scene.json");
  GameObject& parent = SpawnFish();
  Scenebinder::Bind(parent, level);
  GameObject& part = SpawnFish();
  GameObject& spawnerChild = GameObject::Create("Mouth");
  // As a child of a pooled instance the spawner lives in the scene kept across loads, which never
  // unloads during play. Binding by that scene would never return the part, so Bind has to use the
  // scene the parent serves.
  spawnerChild.GetTransform().SetParent(&parent.GetTransform());
  ASSERT_EQ(parent.GetScene()->GetKind(), Scene::Kind::DontDestroyOnLoad);
  Scenebinder::Bind(part, engine::Ref<GameObject>(spawnerChild));
  // The parent and the part, both in the level's binder; the next check makes sure that no binder
  // appeared in the kept scene.
  EXPECT_EQ(Bound(level).size(), 2u);
  EXPECT_EQ(Scenebinder::For(Engine().DontDestroyOnLoadScene()), nullptr);

  ExtensionSceneObject::Despawn(parent, false);
  EXPECT_EQ(Info(parent)->SceneBind(), nullptr) << "a return clears the served scene";
}

TEST_F(ScenebinderTest, ASecondBinderInOneSceneIsReportedAndTheFirstKeepsWorking) {
  Scene& level = LoadLevel("scenes/A.scene.json");
  GameObject& f = SpawnFish();
  Scenebinder::Bind(f, level);
  Scenebinder* first = Scenebinder::For(level);
  GameObject& extra = GameObject::CreateIn(level, "Extra");
  // The component wakes inside this call and finds the scene taken. It logs the error and stays
  // uninitialised, whereas a direct call of Init below throws the same complaint.
  Scenebinder& second = extra.AddComponent<Scenebinder>();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Double scenebinders on scene "));
  EXPECT_FALSE(second.IsInit());
  EXPECT_EQ(Scenebinder::For(level), first);
  try {
    second.Init();
    ADD_FAILURE() << "a second live binder registered";
  } catch (const DoubleScenebinderException& e) {
    EXPECT_EQ(std::string(e.what()), "Double scenebinders on scene " + level.Name());
  }
  // The unload must still return f through the first binder, which shows that the refused one did
  // not take its place.
  LoadLevel("scenes/B.scene.json");
  EXPECT_FALSE(f.ActiveSelf());
}

TEST_F(ScenebinderTest, ADestroyedBinderIsReplacedByTheNextBindAfterReturningItsObjects) {
  Scene& level = LoadLevel("scenes/A.scene.json");
  GameObject& early = SpawnFish();
  Scenebinder::Bind(early, level);
  // The scene itself stays loaded; only its binder goes, and it returns the bound object on the
  // way out.
  Engine().DestroyImmediate(Scenebinder::For(level)->GetGameObject());
  EXPECT_FALSE(early.ActiveSelf()) << "a binder returns its objects whenever it goes";
  GameObject& late = SpawnFish();
  // The early return queued the only instance, so the spawn reuses it. The new binder must list it
  // once, with no trace of the old binding.
  ASSERT_EQ(&late, &early);
  Scenebinder::Bind(late, level);
  ASSERT_NE(Scenebinder::For(level), nullptr);
  EXPECT_EQ(Bound(level), std::vector<PoolInformation*>{Info(late)});
  // A destroyed binder no longer occupies its scene, so its replacement must not be reported as a
  // double.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
