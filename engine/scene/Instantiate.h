// Copies of template objects (prefabs or live objects): the whole hierarchy is cloned
// through the type descriptions, references inside the template point into the copy, and
// the copy wakes in its new place. InstantiateWithInjection (engine/di) injects first.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"

namespace engine {

class Container;
class Scene;

// Into parent (or the active scene's roots when null), keeping the template's local pose.
GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// The clone's component that matches `original`.
template <class T>
T& Instantiate(const T& original, Transform* parent = nullptr) {
  const GameObject& source = original.GetGameObject();
  std::size_t index = 0;
  while (source.Components()[index].get() != &original) ++index;
  return static_cast<T&>(*Instantiate(source, parent).Components()[index]);
}

// Engine internal: `inject` (when set) fills every component of the clone before it wakes;
// a root clone goes to `scene`, else to the active scene.
GameObject& CloneForEngine(const GameObject& original, Transform* parent, const Container* inject,
                           const glm::vec3* position, const glm::quat* rotation, Scene* scene = nullptr);

}  // namespace engine
