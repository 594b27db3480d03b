// A perspective camera: what part of the world the frame shows, in which colour the
// background is cleared and which layers it draws. Authored on a scene object (the rig
// moves it); the frame renderer draws through Camera::Main(), and the HUD and pickers use
// its projections. Screen points are pixels of Screen::Size(), origin at the bottom left.
//
// The camera looks along its transform's +z with +y up and +x to the right of the image.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Layers.h"
#include "engine/render/Ray.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

class Camera final : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  float fieldOfView = 50.0f;     // degrees, vertical, 1–179
  float nearClipPlane = 0.3f;    // m, > 0
  float farClipPlane = 600.0f;   // m, > nearClipPlane
  Color backgroundColor{0.53f, 0.78f, 0.93f, 1.0f};
  LayerMask cullingMask{0xFFFFFFFFu};  // the layers this camera draws

  // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr if none.
  static Camera* Main();

  // Screen
  glm::ivec2 PixelSize() const;  // Screen::Size()
  float Aspect() const;

  // Matrices (OpenGL clip conventions)
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix() const;
  glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

  // Projections
  // (x px, y px, depth m along the view direction); depth < 0 means behind the camera.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  // The world point at screen (x, y) and `screen.z` metres in front of the camera.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // From the near plane through the screen point, into the scene.
  Ray ScreenPointToRay(const glm::vec2& screen) const;

  static void Describe(TypeInfo<Camera>& t) {
    t.Base<Component>();
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClipPlane", &Camera::nearClipPlane);
    t.Field("farClipPlane", &Camera::farClipPlane);
    t.Field("backgroundColor", &Camera::backgroundColor);
    t.Field("cullingMask", &Camera::cullingMask);
  }

 private:
  float SafeNear() const;
  float SafeFar() const;
  InstanceList<Camera>::Member listed_{this};  // for the frame renderer's walk
};

}  // namespace engine
