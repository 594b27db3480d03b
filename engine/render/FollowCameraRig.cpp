#include "engine/render/FollowCameraRig.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"

GALE_REGISTER_TYPE(engine::FollowCameraRig);

namespace engine {
namespace {

// The share of the gap to close this frame for a damping time constant.
float DampingFactor(float damping, float dt) {
  if (damping <= 0.0f) return 1.0f;
  return 1.0f - std::exp(-dt / damping);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::quat& fallback) {
  const float length = glm::length(forward);
  if (length < 1e-5f) return fallback;
  const glm::vec3 f = forward / length;
  // Straight up or down: any up will not do, so keep the current roll-free fallback.
  if (std::abs(glm::dot(f, glm::vec3(0, 1, 0))) > 0.9999f) return fallback;
  const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
  const glm::vec3 up = glm::cross(f, right);
  return glm::quat_cast(glm::mat3(right, up, f));
}

}  // namespace

bool FollowCameraRig::DesiredPose(glm::vec3& position, glm::quat& rotation) const {
  const Transform* followTarget = follow.Get();
  const Transform* lookTarget = lookAt.Get();
  if (followTarget == nullptr && lookTarget == nullptr) return false;
  const Transform& self = GetTransform();
  position = followTarget != nullptr ? followTarget->Position() + followOffset : self.Position();
  rotation = self.Rotation();
  if (lookTarget != nullptr) rotation = LookRotation(lookTarget->Position() + lookAtOffset - position, rotation);
  return true;
}

void FollowCameraRig::SnapToTargets() {
  glm::vec3 position;
  glm::quat rotation;
  if (!DesiredPose(position, rotation)) return;
  GetTransform().SetPositionAndRotation(position, rotation);
  snapNext_ = false;
}

void FollowCameraRig::OnEnable() { snapNext_ = true; }

void FollowCameraRig::LateUpdate() {
  if (snapNext_) {
    SnapToTargets();
    return;
  }
  glm::vec3 position;
  glm::quat rotation;
  if (!DesiredPose(position, rotation)) return;
  Transform& self = GetTransform();
  const float dt = Time::DeltaTime();
  const glm::vec3 eased = glm::mix(self.Position(), position, DampingFactor(positionDamping, dt));
  // Turn towards the target as seen from where the rig is now, so it never looks away.
  glm::quat aim = rotation;
  if (IsNotNull(lookAt)) aim = LookRotation(lookAt->Position() + lookAtOffset - eased, rotation);
  const glm::quat turned = glm::slerp(self.Rotation(), aim, DampingFactor(rotationDamping, dt));
  self.SetPositionAndRotation(eased, glm::normalize(turned));
}

}  // namespace engine
