// Wires the level's follow camera to the tornado: both the follow and the look-at target
// of the rig become the tornado's transform. Authored on the camera's root object in each
// level scene; its commands are registered by name for authored callbacks, nothing in
// the running game calls them, and the wiring authored in the scene is what it uses.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/FollowCameraRig.h"
#include "engine/scene/TypeRegistry.h"
#include "game/tornado/Hurricane.h"

class CameraManager : public engine::Component {
 public:
  engine::Ref<Hurricane> _hurricane;                     // may be empty: found in the loaded scenes
  engine::Ref<engine::FollowCameraRig> _virtualCamera;  // the rig to wire

  // Points the rig at the tornado; without a tornado nothing changes.
  void LinkCameraToHurricane();
  // Takes the rig found on this object or its descendants, then links it.
  void Reset();

  static void Describe(engine::TypeInfo<CameraManager>& t) {
    t.Base<engine::Component>();
    t.Field("_hurricane", &CameraManager::_hurricane);
    t.Field("_virtualCamera", &CameraManager::_virtualCamera);
    t.Method<&CameraManager::LinkCameraToHurricane>("LinkCameraToHurricane");
    t.Method<&CameraManager::Reset>("Reset");
  }
};
