/*
 * Checks how scene loading fills injected fields: installers bind instances into a container,
 * components receive them and have their inject method called, and only then does Awake run. The
 * scenes are written as JSON that names the component types registered below. The components
 * append each hook to g_calls, so the tests can compare the order, and a Shopper also remembers
 * whether its wallet was there in Init. Copies, derived types, missing or double bindings and the
 * project container are covered too.
 */
#include <gmock/gmock.h>

#include "engine/di/SceneContexts.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace ditest {

// Outlives a single test, so the fixture empties it before each one.
std::vector<std::string> g_calls;

class Wallet : public engine::Component {
 public:
  void Awake() override { g_calls.push_back("Wallet.Awake"); }
  static void Describe(engine::TypeInfo<Wallet>& t) { t.Base<engine::Component>(); }
};

// Binds the first Wallet of the scene.
class WalletInstaller : public engine::MonoInstaller {
 public:
  // Filled from the scene's "fields" entry, and it must be set by the time InstallBindings runs,
  // which dereferences it.
  engine::Ref<Wallet> wallet;
  void InstallBindings(engine::Container& c) override {
    g_calls.push_back("InstallBindings");
    c.BindInstance(*wallet);
  }
  static void Describe(engine::TypeInfo<WalletInstaller>& t) {
    t.Base<engine::Component>();
    t.Field("wallet", &WalletInstaller::wallet);
  }
};

class Shopper : public engine::Component {
 public:
  engine::Ref<Wallet> _wallet;
  bool hadWalletInInit = false;
  void Init() {
    // Noted here and not in Awake, because the point is that the field is already filled when the
    // inject method is called.
    hadWalletInInit = engine::IsNotNull(_wallet);
    g_calls.push_back(GetGameObject().Name() + ".Init");
  }
  void Awake() override { g_calls.push_back(GetGameObject().Name() + ".Awake"); }
  static void Describe(engine::TypeInfo<Shopper>& t) {
    t.Base<engine::Component>();
    // Inject marks the field as served by the container, while Field, as in the installers, lets
    // the scene file set it.
    t.Inject("_wallet", &Shopper::_wallet);
    t.InjectMethod<&Shopper::Init>();
  }
};

// The injected field is described by the base; the bound wallet is of a derived type.
class GoldWallet : public Wallet {
 public:
  static void Describe(engine::TypeInfo<GoldWallet>& t) { t.Base<Wallet>(); }
};

// Adds no injection of its own, so a filled wallet proves that the base's description is followed.
class PremiumShopper : public Shopper {
 public:
  static void Describe(engine::TypeInfo<PremiumShopper>& t) { t.Base<Shopper>(); }
};

class GoldInstaller : public engine::MonoInstaller {
 public:
  // Bound as a GoldWallet, while Shopper asks for a Wallet; the container has to match the two
  // through the described base.
  engine::Ref<GoldWallet> wallet;
  void InstallBindings(engine::Container& c) override { c.BindInstance(*wallet); }
  static void Describe(engine::TypeInfo<GoldInstaller>& t) {
    t.Base<engine::Component>();
    t.Field("wallet", &GoldInstaller::wallet);
  }
};

}  // namespace ditest

// The "type" entries in the scenes and prefabs use these names, namespace included.
GALE_REGISTER_TYPE(ditest::Wallet);
GALE_REGISTER_TYPE(ditest::GoldWallet);
GALE_REGISTER_TYPE(ditest::PremiumShopper);
GALE_REGISTER_TYPE(ditest::GoldInstaller);
GALE_REGISTER_TYPE(ditest::WalletInstaller);
GALE_REGISTER_TYPE(ditest::Shopper);

namespace {

using namespace ditest;
using testing::ElementsAre;
using testing::HasSubstr;

class InjectionTest : public testing_support::EngineTest {
 protected:
  InjectionTest() { g_calls.clear(); }
  engine::SceneManager& Scenes() { return Engine().Service<engine::SceneManager>(); }
};

TEST_F(InjectionTest, InstallersBindThenEveryComponentIsInjectedInHierarchyOrderBeforeAnyAwake) {
  // The first shopper stands ahead of the bank and must still find its wallet, so binding cannot
  // simply follow the hierarchy order. The inactive child shows that injection does not depend on
  // being active.
  Write("scenes/S.scene.json", R"({"objects": [
    {"id": "first", "components": [{"type": "ditest::Shopper"}],
     "children": [{"id": "inner", "active": false, "components": [{"type": "ditest::Shopper"}]}]},
    {"id": "bank", "components": [{"type": "ditest::Wallet"}, {"type": "ditest::WalletInstaller", "fields": {"wallet": {"ref": "bank/Wallet"}}}]},
    {"id": "last", "components": [{"type": "ditest::Shopper"}]}
  ]})");
  ASSERT_TRUE(Scenes().LoadScene("scenes/S.scene.json"));
  // "inner" gets its Init but no Awake, since it is inactive. The installer runs before any Init
  // although its object is third in the hierarchy.
  EXPECT_THAT(g_calls, ElementsAre("InstallBindings", "first.Init", "inner.Init", "last.Init", "first.Awake",
                                   "Wallet.Awake", "last.Awake"));
  // The argument true includes inactive objects, so "inner" is checked as well.
  for (Shopper* s : engine::FindObjectsByType<Shopper>(true)) EXPECT_TRUE(s->hadWalletInInit);
}

TEST_F(InjectionTest, AFieldDescribedByABaseIsServedByABindingOfADerivedType) {
  Write("scenes/S.scene.json", R"({"objects": [
    {"id": "bank", "components": [{"type": "ditest::GoldWallet"}, {"type": "ditest::GoldInstaller", "fields": {"wallet": {"ref": "bank/GoldWallet"}}}]},
    {"id": "vip", "components": [{"type": "ditest::PremiumShopper"}]}
  ]})");
  ASSERT_TRUE(Scenes().LoadScene("scenes/S.scene.json"));
  auto* vip = engine::FindFirstObjectByType<PremiumShopper>();
  ASSERT_NE(vip, nullptr);
  EXPECT_TRUE(vip->hadWalletInInit);
  EXPECT_EQ(vip->_wallet.Get(), engine::FindFirstObjectByType<GoldWallet>());
}

TEST_F(InjectionTest, InstantiateWithInjectionInjectsTheCopyBeforeItsAwake) {
  Write("scenes/S.scene.json", R"({"objects": [
    {"id": "bank", "components": [{"type": "ditest::Wallet"}, {"type": "ditest::WalletInstaller", "fields": {"wallet": {"ref": "bank/Wallet"}}}]}
  ]})");
  Write("prefabs/Shopper.prefab.json", R"({"name": "clone", "components": [{"type": "ditest::Shopper"}]})");
  ASSERT_TRUE(Scenes().LoadScene("scenes/S.scene.json"));
  // Forgets the scene's own calls. The prefab is loaded after this and adds nothing to the list,
  // so what follows comes from the copy alone.
  g_calls.clear();
  auto& templ = Engine().Service<engine::AssetDatabase>().LoadPrefab("prefabs/Shopper.prefab.json");
  Shopper& copy = *engine::InstantiateWithInjection(templ).GetComponent<Shopper>();
  // The template's components are injected through the bindings of the loaded scene, before the
  // copy wakes.
  EXPECT_THAT(g_calls, ElementsAre("clone.Init", "clone.Awake"));
  EXPECT_TRUE(copy.hadWalletInInit);

  g_calls.clear();
  engine::Instantiate(templ);  // a plain copy is not injected
  EXPECT_THAT(g_calls, ElementsAre("clone.Awake"));
}

TEST_F(InjectionTest, BindingATypeTwiceFailsTheLoadNamingTheType) {
  // Both installers refer to the same wallet, and even binding the same instance again counts as a
  // second binding.
  Write("scenes/S.scene.json", R"({"objects": [
    {"id": "a", "components": [{"type": "ditest::Wallet"}, {"type": "ditest::WalletInstaller", "fields": {"wallet": {"ref": "a/Wallet"}}}]},
    {"id": "b", "components": [{"type": "ditest::WalletInstaller", "fields": {"wallet": {"ref": "a/Wallet"}}}]}
  ]})");
  std::string error;
  EXPECT_FALSE(Scenes().LoadScene("scenes/S.scene.json", &error));
  EXPECT_THAT(error, HasSubstr("ditest::Wallet is bound twice"));
  // A failed load leaves none of the scene's objects behind, not even inactive ones.
  EXPECT_TRUE(engine::FindObjectsByType<Wallet>(true).empty());
}

TEST_F(InjectionTest, UnboundInjectedFieldIsLoggedAndLeftMissing) {
  Write("scenes/S.scene.json", R"({"objects": [{"id": "lonely", "components": [{"type": "ditest::Shopper"}]}]})");
  // A missing binding does not fail the load, unlike a double one; it is reported by type and
  // field name.
  ASSERT_TRUE(Scenes().LoadScene("scenes/S.scene.json"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ditest::Shopper._wallet"));
  EXPECT_FALSE(engine::FindFirstObjectByType<Shopper>()->hadWalletInInit);
}

TEST_F(InjectionTest, SceneBindingsFallBackToTheProjectContainer) {
  auto& go = engine::GameObject::Create("w");
  Wallet& w = go.AddComponent<Wallet>();
  // The scene below has no installer, so the project container is the only place this wallet can
  // come from.
  Engine().Service<engine::SceneContexts>().Project().BindInstance(w);
  Write("scenes/S.scene.json", R"({"objects": [{"id": "s", "components": [{"type": "ditest::Shopper"}]}]})");
  // Has to come before the load, because the wallet is not part of the new scene and must outlive
  // the change.
  engine::DontDestroyOnLoad(go);
  ASSERT_TRUE(Scenes().LoadScene("scenes/S.scene.json"));
  EXPECT_TRUE(engine::FindFirstObjectByType<Shopper>()->hadWalletInInit);
}

}  // namespace
