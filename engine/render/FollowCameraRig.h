// The follow camera: keeps its object at an authored offset from a follow target and
// turned towards a look-at target, easing both with damping so the view glides after its
// target instead of jerking. Authored on the camera's object (or a parent of it); the
// game's camera wiring sets the targets. Moves its own transform in LateUpdate, after
// everything it follows has moved for the frame.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class FollowCameraRig final : public Component {
 public:
  Ref<Transform> follow;             // whose position the rig keeps its offset from
  Ref<Transform> lookAt;             // what the rig turns towards; may be the same
  glm::vec3 followOffset{0.0f, 14.0f, -12.0f};  // m, world space, from the follow target
  glm::vec3 lookAtOffset{0.0f};                 // m, world space, added to the look-at target
  float positionDamping = 0.35f;     // s, time to close about 63% of the gap; 0 snaps
  float rotationDamping = 0.2f;      // s, the same for turning; 0 snaps

  // Targets
  Transform* Follow() const { return follow.Get(); }
  void SetFollow(Transform* target) { follow = target; }
  Transform* LookAt() const { return lookAt.Get(); }
  void SetLookAt(Transform* target) { lookAt = target; }

  // Jumps straight to the pose the targets ask for (after a teleport or a level load).
  void SnapToTargets();
  // The position and rotation the rig eases towards; false when there is no target.
  bool DesiredPose(glm::vec3& position, glm::quat& rotation) const;

  void OnEnable() override;
  void LateUpdate() override;

  static void Describe(TypeInfo<FollowCameraRig>& t) {
    t.Base<Component>();
    t.Field("follow", &FollowCameraRig::follow);
    t.Field("lookAt", &FollowCameraRig::lookAt);
    t.Field("followOffset", &FollowCameraRig::followOffset);
    t.Field("lookAtOffset", &FollowCameraRig::lookAtOffset);
    t.Field("positionDamping", &FollowCameraRig::positionDamping);
    t.Field("rotationDamping", &FollowCameraRig::rotationDamping);
  }

 private:
  bool snapNext_ = true;
};

}  // namespace engine
