/*
 * Turns the camera's fields and transform into view and projection matrices, and converts between
 * world and screen points with them. WorldToScreenPoint goes forward through both matrices;
 * ScreenPointToRay goes back through their inverse, and ScreenToWorldPoint builds on that ray. All
 * of them read the current Screen size, so results hold only until the size or the transform
 * changes.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

GALE_REGISTER_TYPE(engine::Camera);

namespace engine {

// The first active tagged camera ends the walk; among untagged ones the earliest in the list wins.
Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* cam : InstanceList<Camera>::All()) {
    if (!cam->IsActiveAndEnabled()) continue;
    if (cam->GetGameObject().CompareTag(kMainCameraTag)) return cam;
    if (first == nullptr) first = cam;
  }
  return first;
}

glm::ivec2 Camera::PixelSize() const { return Screen::Size(); }

float Camera::Aspect() const { return Screen::Aspect(); }

float Camera::SafeNear() const { return std::max(nearClipPlane, 1e-3f); }

// Keeps the planes apart, since equal ones would divide by zero in the projection: near 0.3 with
// far 0.2 gives a far of 0.303.
float Camera::SafeFar() const { return std::max(farClipPlane, SafeNear() * 1.01f); }

glm::mat4 Camera::ViewMatrix() const {
  // The camera looks along +z; OpenGL's eye looks along -z, hence the flipped z row.
  const Transform& t = GetTransform();
  // Built from position and rotation alone, so the object's scale does not distort the view.
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const {
  const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
  return glm::perspective(fov, Aspect(), SafeNear(), SafeFar());
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = ProjectionMatrix() * eye;
  const float depth = -eye.z;
  // clip.w is 0 for a point level with the eye; the floor avoids dividing by it. Behind the eye w
  // is negative and x and y come out mirrored, so callers must check depth first.
  const float w = std::abs(clip.w) < 1e-8f ? 1e-8f : clip.w;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  const glm::vec2 size(PixelSize());
  return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, depth};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  const Ray ray = ScreenPointToRay(glm::vec2(screen));
  // The ray's direction has a forward component of cos(angle off axis): scale to reach depth.
  const glm::vec3 forward = GetTransform().Forward();
  const float along = glm::dot(ray.direction, forward);
  const glm::vec3 eye = GetTransform().Position();
  // screen.z is depth along the view axis, not distance along the ray: at 60° off axis `along` is
  // 0.5, so a depth of 10 m needs 20 m of ray.
  return eye + ray.direction * (screen.z / along);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  const glm::vec2 size(PixelSize());
  const glm::vec2 ndc = screen / size * 2.0f - 1.0f;
  const glm::mat4 inverse = glm::inverse(ViewProjectionMatrix());
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  // The inverse projection leaves w different from 1, so both points need this divide before they
  // are positions that can be subtracted.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

}  // namespace engine
