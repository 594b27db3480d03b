/*
 * Keeps the player's integer resources in two containers, each with listeners per key. Persistent
 * writes go to persistentRes and then to the save record, while fleeting ones stay in memory and
 * are tied to level loads through the LevelManager's pre-load event. Awake has to run first: it
 * fills persistentRes from the save, subscribes to that event and registers the report section.
 * The default-resource calls are shortcuts that work on persistentRes under the ID of
 * defaultResource.
 */
#include "game/economy/PlayerResourcesManager.h"

#include "engine/core/Log.h"
#include "engine/platform/RunReport.h"
#include "util/Exceptions.h"
#include "util/SaturatingAdd.h"
#include "game/progression/LevelManager.h"
#include "save/GameSaver.h"

GALE_REGISTER_TYPE(PlayerResourcesManager);

namespace {

// Three distinct shared do-nothing listeners, as a new key's entry starts with one.
void NothingPersistent(int) {}
void NothingFleeting(int) {}
void NothingDefault(int) {}

const PlayerResourcesManager::Listener& PersistentPlaceholder() {
  static const auto l = PlayerResourcesManager::Listener::Function(&NothingPersistent);
  return l;
}
const PlayerResourcesManager::Listener& FleetingPlaceholder() {
  static const auto l = PlayerResourcesManager::Listener::Function(&NothingFleeting);
  return l;
}
const PlayerResourcesManager::Listener& DefaultPlaceholder() {
  static const auto l = PlayerResourcesManager::Listener::Function(&NothingDefault);
  return l;
}

}  // namespace

void PlayerResourcesManager::Describe(engine::TypeInfo<PlayerResourcesManager>& t) {
  t.Base<engine::Component>();
  t.Field("defaultResource", &PlayerResourcesManager::defaultResource);
  t.Field("fleetingRes", &PlayerResourcesManager::fleetingRes);
  t.Field("persistentRes", &PlayerResourcesManager::persistentRes);
  t.Inject("levelManager", &PlayerResourcesManager::levelManager);
}

// ---- persistent ----

void PlayerResourcesManager::RequireKey(const std::string& resName) {
  // Called ahead of the writes, so a refused key leaves both the container and the save untouched.
  if (resName.empty()) throw ArgumentException("resName");
}

void PlayerResourcesManager::SetValuePers(const std::string& resName, int value) {
  RequireKey(resName);
  persistentRes.Set(resName, value);
  GameSaver::Save().SetResourceValue(resName, value);
}

void PlayerResourcesManager::AddValuePers(const std::string& resName, int value) {
  RequireKey(resName);
  persistentRes.Set(resName, SaturatingAdd(persistentRes.Get(resName), value));
  // Reads the sum back from the container, so the save receives the same figure.
  GameSaver::Save().SetResourceValue(resName, persistentRes.Get(resName));
}

void PlayerResourcesManager::AddCallbackPers(const std::string& resName, const Listener& listener) {
  RequireKey(resName);
  AddTo(persistentRes, resName, listener, PersistentPlaceholder());
}

// Needs no key check: RemoveFrom returns quietly when the key has no entry.
void PlayerResourcesManager::RemoveCallbackPers(const std::string& resName, const Listener& listener) {
  RemoveFrom(persistentRes, resName, listener);
}

// ---- default resource ----

int PlayerResourcesManager::DefaultValue() const {
  if (IsNull(defaultResource)) throw ArgumentNullException("defaultResource");
  return GetValuePers(defaultResource->ID());
}

void PlayerResourcesManager::SetDefaultValue(int value) {
  if (IsNull(defaultResource)) throw ArgumentNullException("defaultResource");
  SetValuePers(defaultResource->ID(), value);
}

// Reading creates the entry if the key has none. Unlike DefaultValue, this does not throw without
// a default resource; the key is then the empty string.
PlayerResourcesManager::Listener PlayerResourcesManager::DefaultCallback() {
  const std::string key = defaultResourceKey();
  if (!persistentRes.OnValueChanged.contains(key)) persistentRes.OnValueChanged[key] = DefaultPlaceholder();
  return persistentRes.OnValueChanged[key];
}

// Replaces the whole entry, including listeners that AddCallbackPers put under the same key.
void PlayerResourcesManager::SetDefaultCallback(const Listener& listener) {
  persistentRes.OnValueChanged[defaultResourceKey()] = listener;
}

std::string PlayerResourcesManager::defaultResourceKey() const {
  const GameResourceData* res = defaultResource.Get();
  return res != nullptr ? res->ID() : std::string();
}

// ---- fleeting ----

void PlayerResourcesManager::AddValueFleeting(const std::string& resName, int value) {
  // Nothing goes to the save here, and the key is not checked.
  fleetingRes.Set(resName, SaturatingAdd(fleetingRes.Get(resName), value));
}

void PlayerResourcesManager::AddCallbackFleeting(const std::string& resName, const Listener& listener) {
  AddTo(fleetingRes, resName, listener, FleetingPlaceholder());
}

void PlayerResourcesManager::RemoveCallbackFleeting(const std::string& resName, const Listener& listener) {
  RemoveFrom(fleetingRes, resName, listener);
}

void PlayerResourcesManager::AddValueBoth(const std::string& resName, int value) {
  // Checked before the fleeting half, which accepts an empty key; otherwise the fleeting value
  // would already have changed when AddValuePers threw.
  RequireKey(resName);
  AddValueFleeting(resName, value);
  AddValuePers(resName, value);
}

// ---- listeners ----

void PlayerResourcesManager::AddTo(ResourceContainer<int>& store, const std::string& resName,
                                   const Listener& listener, const Listener& placeholder) {
  // Gives a new key its placeholder before the listener is appended; an existing entry keeps its
  // listeners.
  if (!store.OnValueChanged.contains(resName)) store.OnValueChanged[resName] = placeholder;
  store.OnValueChanged[resName] += listener;
}

void PlayerResourcesManager::RemoveFrom(ResourceContainer<int>& store, const std::string& resName,
                                        const Listener& listener) {
  // Without this test the subscript below would create an entry for an unknown key.
  if (!store.OnValueChanged.contains(resName)) return;
  store.OnValueChanged[resName] -= listener;
}

// ---- lifecycle ----

void PlayerResourcesManager::Awake() {
  // Fills the container directly, because SetValuePers would write each value back into the save
  // record being read, and would throw on an empty key.
  for (const auto& [key, value] : GameSaver::Save().resources) persistentRes.Set(key, value);
  SubscribeToLevelLoads();
  RegisterReport();
}

void PlayerResourcesManager::OnDestroy() {
  // Unsubscribes from the manager actually subscribed to, even if the levelManager field has
  // changed since. The reference gives null when there was no subscription, and then there is
  // nothing to remove.
  if (LevelManager* manager = subscribedTo_.Get())
    manager->OnLevelStartPreLoad -= engine::Delegate<>::Bind(this, &PlayerResourcesManager::ClearFleetingResources);
  subscribedTo_.Reset();
}

void PlayerResourcesManager::SubscribeToLevelLoads() {
  if (IsNull(levelManager)) {
    engine::Log::Warning(
        "PlayerResourcesManager on '{}' has no LevelManager: fleeting values will not be dropped when a level "
        "loads; add LevelManager to the scene's installer",
        GetGameObject().Name());
    return;
  }
  // The delegate must bind the same object and method as the one OnDestroy removes, or the removal
  // would not match it.
  levelManager->OnLevelStartPreLoad += engine::Delegate<>::Bind(this, &PlayerResourcesManager::ClearFleetingResources);
  subscribedTo_ = levelManager;
}

void PlayerResourcesManager::RegisterReport() {
  // The report callback may run after this component is gone, so it captures a Ref instead of a
  // raw this and adds no section when the Ref gives null.
  const engine::Ref<PlayerResourcesManager> self(this);
  engine::RunReport::AddContributor("resources", [self](nlohmann::json& report) {
    const PlayerResourcesManager* manager = self.Get();
    if (manager == nullptr) return;
    nlohmann::json values = nlohmann::json::object();
    // The default resource shows even before its first write.
    if (const std::string key = manager->defaultResourceKey(); !key.empty()) values[key] = manager->GetValuePers(key);
    // Runs after the default entry is set, so a stored value for that key takes its place and the
    // key appears once.
    for (const auto& [key, value] : manager->persistentRes.values) values[key] = value;
    report["resources"] = values;
  });
}
