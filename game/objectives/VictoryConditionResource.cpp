/*
 * Watches one persistent resource and completes when its value reaches _wantedAmount. StartListen
 * looks for the manager if it is missing, then either completes at once or registers
 * _checkListener, which hands later values to CheckResource.
 */
#include "game/objectives/VictoryConditionResource.h"

#include "engine/core/Log.h"
#include "services/injection/InjectionUtility.h"

GALE_REGISTER_TYPE(VictoryConditionResource);

void VictoryConditionResource::StartListen() {
  if (engine::IsNull(_resourcesManager) && engine::IsNotNull(Holder()))
    InjectionUtility::TryReinject(_resourcesManager, *Holder());
  if (engine::IsNull(_resourceData)) {
    engine::Log::Error("VictoryConditionResource: no resource is set; pick the GameResourceData to watch.");
    return;
  }
  // Checked after the resource, because the message below reads its ID.
  if (engine::IsNull(_resourcesManager)) {
    engine::Log::Error("VictoryConditionResource: no PlayerResourcesManager is loaded; add one to the start scene "
                       "so resource '{}' can be watched.", _resourceData->ID());
    return;
  }
  if (_resourcesManager->GetValuePers(_resourceData->ID()) >= _wantedAmount) {
    // With 50 wanted, a value of 50 or 70 completes here without registering a callback; 49 goes
    // on to wait.
    Complete();
    return;
  }
  _resourcesManager->AddCallbackPers(_resourceData->ID(), _checkListener);
}

void VictoryConditionResource::StopListen() {
  if (engine::IsNull(_resourcesManager) || engine::IsNull(_resourceData)) return;
  _resourcesManager->RemoveCallbackPers(_resourceData->ID(), _checkListener);
}

void VictoryConditionResource::CheckResource(int amount) {
  if (amount >= _wantedAmount) Complete();
}
