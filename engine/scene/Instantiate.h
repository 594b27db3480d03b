// Copies of template objects (prefabs or live objects): the whole hierarchy is cloned
// through the type descriptions, references inside the template point into the copy, and
// the copy wakes in its new place. InstantiateWithInjection (engine/di) injects first.
#pragma once

#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"

namespace engine {

class Scene;

// Into parent (or the active scene's roots when null), keeping the template's local pose.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// The component of `clone` that stands where `original` stands on its own object.
template <class T>
T& CorrespondingComponent(const T& original, const GameObject& clone) {
  const auto& components = original.GetGameObject().Components();
  std::size_t index = 0;
  while (components[index].get() != &original) ++index;
  return static_cast<T&>(*clone.Components()[index]);
}

// The clone's component that matches `original`.
template <class T>
T& Instantiate(const T& original, Transform* parent = nullptr) {
  return CorrespondingComponent(original, Instantiate(original.GetGameObject(), parent));
}

// Engine internal: `beforeWake` (when set) is given every component of the clone before it
// wakes (injection fills them there); a root clone goes to `scene`, else to the active scene.
GameObject& CloneForEngine(const GameObject& original, Transform* parent,
                           const std::function<void(Object&)>& beforeWake, const glm::vec3* position,
                           const glm::quat* rotation, Scene* scene = nullptr);

}  // namespace engine
