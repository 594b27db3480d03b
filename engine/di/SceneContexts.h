// Injection at scene set-up: the project-wide container and one container per scene. When
// a scene has been built (before anything wakes), its installers bind their services and
// every component of the scene is injected in hierarchy order. An engine service, hooked
// into SceneManager's scene set-up.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "engine/scene/Instantiate.h"

namespace engine {

// A scene component that binds services into its scene's container.
class MonoInstaller : public Component {
 public:
  virtual void InstallBindings(Container& container) = 0;
};

class SceneContexts final : public EngineService {
 public:
  Container& Project() { return project_; }
  // The scene's container; created on first use.
  Container& For(const Scene& scene);
  void Forget(const Scene& scene) { scenes_.erase(&scene); }

  // Runs the scene's installers and injects its components (inactive ones included) in
  // hierarchy order, then the instances the installers queued. Throws what the container
  // throws (a type bound twice).
  void SetUp(Scene& scene);

 private:
  Container project_;
  std::unordered_map<const Scene*, std::unique_ptr<Container>> scenes_;
};

// Clones `original` under parent (or into the active scene) and injects it from the
// container of its new scene before it wakes.
GameObject& InstantiateWithInjection(const GameObject& original, Transform* parent = nullptr);
// The same, injected from the given container (the project-wide one, for pooled objects).
GameObject& InstantiateWithInjection(const GameObject& original, Transform* parent, const Container& container);
template <class T>
T& InstantiateWithInjection(const T& original, Transform* parent = nullptr) {
  return CorrespondingComponent(original, InstantiateWithInjection(original.GetGameObject(), parent));
}

}  // namespace engine
