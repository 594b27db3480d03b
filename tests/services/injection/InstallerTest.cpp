/*
 * Checks which injected references the installers fill and what they report when they cannot. Most
 * tests write a small scene, load it, and then look at the fields of a PoolUser and at the
 * captured warnings. One installer looks objects up by type name, the other takes a list of
 * component and asset references. The later tests call the static helpers directly, without a
 * scene file.
 */
#include <gmock/gmock.h>

#include "engine/scene/SceneManager.h"
#include "services/injection/BatchInstaller.h"
#include "services/injection/FinderInstaller.h"
#include "services/injection/InjectionUtility.h"
#include "support/EngineFixture.h"
#include "util/TechnicalConfig.h"

namespace installertest {

class Pool : public engine::Component {
 public:
  static void Describe(engine::TypeInfo<Pool>& t) { t.Base<engine::Component>(); }
};

// Has one reference to a scene component and one to an asset, so a single object shows whether
// both kinds were bound.
class PoolUser : public engine::Component {
 public:
  engine::Ref<Pool> pool;
  engine::Ref<TechnicalConfig> config;
  static void Describe(engine::TypeInfo<PoolUser>& t) {
    t.Base<engine::Component>();
    t.Inject("pool", &PoolUser::pool);
    t.Inject("config", &PoolUser::config);
  }
};

}  // namespace installertest

// The registered name includes the namespace; scene text and classNames must spell it the same
// way.
GALE_REGISTER_TYPE(installertest::Pool);
GALE_REGISTER_TYPE(installertest::PoolUser);

namespace {

using installertest::Pool;
using installertest::PoolUser;
using testing::HasSubstr;

class InstallerTest : public testing_support::EngineTest {
 protected:
  // Written before any test loads a scene, so that the batch test can refer to the asset. The
  // value 12 is what that test looks for to know the right asset arrived.
  InstallerTest() {
    Write("config/Tech.asset.json", R"({"type": "TechnicalConfig", "fields": {"caughtItemsLayer": 12}})");
  }
  // The text goes between the brackets of the objects array unchanged, so callers pass JSON
  // objects separated by commas. Each call overwrites the same scene file.
  bool Load(const std::string& objects) {
    Write("scenes/S.scene.json", "{\"objects\": [" + objects + "]}");
    return Engine().Service<engine::SceneManager>().LoadScene("scenes/S.scene.json");
  }
};

// Of the four names, the first two cannot be resolved and share one warning, the first shown by
// its position in the list. They do not stop the two after them from being bound.
TEST_F(InstallerTest, FinderReportsEveryUnresolvedNameInOneWarningAndBindsTheRest) {
  ASSERT_TRUE(Load(R"(
    {"id": "finder", "components": [{"type": "FinderInstaller", "fields": {"classNames":
        ["", "Nowhere::Missing", "installertest::PoolUser", "installertest::Pool"]}}]},
    {"id": "pool", "active": false, "components": [{"type": "installertest::Pool"}]},
    {"id": "other", "components": [{"type": "installertest::PoolUser"}]})"));
  const auto warnings = log.Texts(engine::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0],
            "Finder-installer problem.\nObjects not found! Types were not injected:\n"
            "Empty string at position0\nNowhere::Missing\n");
  // The only Pool is inactive, and still bound.
  PoolUser* user = engine::FindFirstObjectByType<PoolUser>();
  EXPECT_EQ(user->pool.Get(), engine::FindFirstObjectByType<Pool>(true));
}

// A registered type with no object in the scene is reported just like a name that is not
// registered.
TEST_F(InstallerTest, FinderNamesTypesWithNoObjectInTheScene) {
  ASSERT_TRUE(Load(R"({"id": "finder", "components": [{"type": "FinderInstaller", "fields": {"classNames": ["installertest::Pool"]}}]})"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Types were not injected:\ninstallertest::Pool\n"));
}

// The list mixes a component, an asset, a plain object and a null. The first two are bound under
// their own types; the other two are passed over without a warning.
TEST_F(InstallerTest, BatchOffersComponentsAndAssetsUnderTheirOwnTypesAndSkipsPlainObjects) {
  ASSERT_TRUE(Load(R"(
    {"id": "batch", "components": [{"type": "BatchInstaller", "fields": {"toBeInstalled":
        [{"ref": "pool/Pool"}, {"asset": "config/Tech.asset.json"}, {"ref": "plain"}, null]}}]},
    {"id": "pool", "components": [{"type": "installertest::Pool"}]},
    {"id": "plain"},
    {"id": "user", "components": [{"type": "installertest::PoolUser"}]})"));
  PoolUser* user = engine::FindFirstObjectByType<PoolUser>();
  EXPECT_EQ(user->pool.Get(), engine::FindFirstObjectByType<Pool>());
  ASSERT_TRUE(engine::IsNotNull(user->config));
  EXPECT_EQ(user->config->caughtItemsLayer, 12);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, ""));
}

// A transform is refused along with the game object itself, and null gives false instead of
// failing.
TEST_F(InstallerTest, ValidForInstallTakesComponentsAndAssetsOnly) {
  auto& go = engine::GameObject::Create("g");
  Pool& pool = go.AddComponent<Pool>();
  TechnicalConfig config;
  EXPECT_TRUE(BatchInstaller::IsValidForInstall(&pool));
  EXPECT_TRUE(BatchInstaller::IsValidForInstall(&config));
  EXPECT_FALSE(BatchInstaller::IsValidForInstall(&go));
  EXPECT_FALSE(BatchInstaller::IsValidForInstall(&go.GetTransform()));
  EXPECT_FALSE(BatchInstaller::IsValidForInstall(nullptr));
}

// With no Pool loaded the reference stays null; with only an inactive one, that one is taken.
TEST_F(InstallerTest, TryReinjectPrefersActiveObjectsAndLeavesMissingWhenNoneIsLoaded) {
  auto& user = engine::GameObject::Create("user");
  engine::Ref<Pool> ref;
  InjectionUtility::TryReinject(ref, user);
  EXPECT_TRUE(engine::IsNull(ref));

  auto& off = engine::GameObject::Create("off");
  Pool& inactive = off.AddComponent<Pool>();
  off.SetActive(false);
  InjectionUtility::TryReinject(ref, user);
  EXPECT_EQ(ref.Get(), &inactive);

  // The reference already holds the inactive Pool, yet the call replaces it with the active one,
  // so a filled reference is looked up again. This call passes a component as the context instead
  // of a game object.
  Pool& active = engine::GameObject::Create("on").AddComponent<Pool>();
  InjectionUtility::TryReinject(ref, *user.GetComponent<engine::Transform>());
  EXPECT_EQ(ref.Get(), &active);
}

// The bare class name finds nothing even though a type with that name is registered inside a
// namespace.
TEST(FinderTypeByNameTest, ResolvesFullNamesOnly) {
  EXPECT_NE(FinderInstaller::TypeByName("installertest::Pool"), nullptr);
  EXPECT_EQ(FinderInstaller::TypeByName("Pool"), nullptr);
  EXPECT_EQ(FinderInstaller::TypeByName("installertest::Nope"), nullptr);
}

}  // namespace
