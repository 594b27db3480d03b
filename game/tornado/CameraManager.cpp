/*
 * Points both targets of the follow rig at one transform, the tornado's. Linking fills an empty
 * tornado reference by search and keeps it; resetting replaces the rig first and then links.
 */
#include "game/tornado/CameraManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "util/ExtensionObject.h"

GALE_REGISTER_TYPE(CameraManager);

void CameraManager::LinkCameraToHurricane() {
  if (ExtensionObject::IsNull(_hurricane)) _hurricane = engine::FindFirstObjectByType<Hurricane>();
  // Leaves before the rig is looked at, so a scene without a tornado gives no camera warning.
  if (ExtensionObject::IsNull(_hurricane)) return;
  engine::FollowCameraRig* rig = _virtualCamera.Get();
  if (rig == nullptr) {
    engine::Log::Warning("CameraManager on '{}' has no camera to link: set _virtualCamera to the level's FollowCameraRig",
                         GetGameObject().Name());
    return;
  }
  engine::Transform& target = _hurricane->GetTransform();
  rig->SetFollow(&target);
  rig->SetLookAt(&target);
}

void CameraManager::Reset() {
  _virtualCamera = GetGameObject().GetComponentInChildren<engine::FollowCameraRig>(true);
  LinkCameraToHurricane();
}
