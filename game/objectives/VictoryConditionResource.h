// Victory condition met when a persistent player resource reaches an amount. Authored in
// VictoryListener's condition list; it keeps checking on every change of the resource, so
// it completes again each time the value is at or above the amount.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/GameResourceData.h"
#include "game/economy/PlayerResourcesManager.h"
#include "game/objectives/VictoryConditionBase.h"

class VictoryConditionResource : public VictoryConditionBase {
 public:
  engine::Ref<GameResourceData> _resourceData;
  int _wantedAmount = 0;  // resource units, 0 and up; reached when the value is at least this
  // Found in the loaded scenes when listening starts and it is still missing.
  engine::Ref<PlayerResourcesManager> _resourcesManager;

  void StartListen() override;
  void StopListen() override;
  void CheckResource(int amount);

  static void Describe(engine::TypeInfo<VictoryConditionResource>& t) {
    t.Base<VictoryConditionBase>();
    t.Field("_resourceData", &VictoryConditionResource::_resourceData);
    t.Field("_wantedAmount", &VictoryConditionResource::_wantedAmount, engine::NotNegative());
  }

 private:
  PlayerResourcesManager::Listener _checkListener =
      Guarded<int>([this](int amount) { CheckResource(amount); });
};
