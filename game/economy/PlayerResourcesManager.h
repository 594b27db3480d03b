// The player's countable resources: persistent values, mirrored into the save record and
// written to disk on every change, and fleeting values, dropped whenever a level starts
// loading. One lives in the start scene, kept across loads; gold pickups, upgrade buttons,
// counters, victory conditions and the upgrade system read and write it.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/GameResourceData.h"
#include "game/economy/ResourceContainer.h"

class LevelManager;

class PlayerResourcesManager : public engine::Component {
 public:
  using Listener = engine::Delegate<int>;

  engine::Ref<GameResourceData> defaultResource;  // the gold that pickups pay and upgrades cost
  ResourceContainer<int> fleetingRes;
  ResourceContainer<int> persistentRes;
  engine::Ref<LevelManager> levelManager;  // injected; only its level-start event is used

  // Persistent values. An empty key is refused with ArgumentException("resName").
  int GetValuePers(const std::string& resName) const { return persistentRes.Get(resName); }
  void SetValuePers(const std::string& resName, int value);
  // A signed delta; callers check affordability themselves. The sum stops at the ends of
  // the 32-bit range rather than wrapping.
  void AddValuePers(const std::string& resName, int value);
  void AddCallbackPers(const std::string& resName, const Listener& listener);
  void RemoveCallbackPers(const std::string& resName, const Listener& listener);
  // The indexers: get by key or by resource asset; set through SetValuePers.
  int operator[](const std::string& resName) const { return GetValuePers(resName); }
  int operator[](const GameResourceData& res) const { return GetValuePers(res.ID()); }
  void SetValuePers(const GameResourceData& res, int value) { SetValuePers(res.ID(), value); }

  // The default resource. DefaultValue needs defaultResource set (ArgumentNullException).
  int DefaultValue() const;
  void SetDefaultValue(int value);
  // The persistent listener entry of the default key: read it, combine or remove your own
  // listener, write it back.
  Listener DefaultCallback();
  void SetDefaultCallback(const Listener& listener);
  // Empty when no default resource is set.
  std::string defaultResourceKey() const;

  // Fleeting values: in memory only, no key check, no save.
  int GetValueFleeting(const std::string& resName) const { return fleetingRes.Get(resName); }
  void SetValueFleeting(const std::string& resName, int value) { fleetingRes.Set(resName, value); }
  void AddValueFleeting(const std::string& resName, int value);
  void AddCallbackFleeting(const std::string& resName, const Listener& listener);
  void RemoveCallbackFleeting(const std::string& resName, const Listener& listener);
  // Drops the fleeting values and their listeners alike.
  void ClearFleetingResources() { fleetingRes.Clear(); }

  // The same delta to the fleeting and the persistent value (for editor-bound events).
  void AddValueBoth(const std::string& resName, int value);

  // Lifecycle
  void Awake() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<PlayerResourcesManager>& t);

 private:
  static void RequireKey(const std::string& resName);
  static void AddTo(ResourceContainer<int>& store, const std::string& resName, const Listener& listener,
                    const Listener& placeholder);
  static void RemoveFrom(ResourceContainer<int>& store, const std::string& resName, const Listener& listener);
  void SubscribeToLevelLoads();
  void RegisterReport();

  engine::Ref<LevelManager> subscribedTo_;
};
