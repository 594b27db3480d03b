/*
 * Gives each scene its own container on top of the project's and uses it to inject the scene's
 * components and later clones. A hook registered at static initialization calls SetUp for built
 * scenes and Forget when they go. SetUp first runs the installers, then injects components, then
 * the queued objects.
 */
#include "engine/di/SceneContexts.h"

#include <unordered_set>

#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// Lists an object's components before those of its children, in sibling order.
void CollectComponents(GameObject& go, std::vector<Component*>& out) {
  for (const auto& c : go.Components()) out.push_back(c.get());
  for (Transform* child : go.GetTransform().Children()) CollectComponents(child->GetGameObject(), out);
}

// Every scene the scene manager builds is injected before it wakes.
[[maybe_unused]] const bool g_injectsBuiltScenes = SceneManager::AddSceneHook({
    [](Scene& scene) { Engine::Get().Service<SceneContexts>().SetUp(scene); },
    [](const Scene& scene) {
      if (auto* contexts = Engine::Get().FindService<SceneContexts>()) contexts->Forget(scene);
    },
});

}  // namespace

// Made on first request and keyed by the scene's address, so an entry must be forgotten before
// that address is used by another scene.
Container& SceneContexts::For(const Scene& scene) {
  auto& slot = scenes_[&scene];
  if (!slot) slot = std::make_unique<Container>(&project_);
  return *slot;
}

void SceneContexts::SetUp(Scene& scene) {
  Container& container = For(scene);
  std::vector<Component*> components;
  for (GameObject* root : scene.Roots()) CollectComponents(*root, components);
  // All installers finish before the first injection, so an installer's place in the hierarchy
  // does not decide what components can find.
  for (Component* c : components)
    if (auto* installer = dynamic_cast<MonoInstaller*>(c)) installer->InstallBindings(container);
  std::unordered_set<const Object*> injected;
  for (Component* c : components) {
    if (dynamic_cast<Transform*>(c) != nullptr) continue;
    container.Inject(*c);
    injected.insert(c);
  }
  for (const Ref<Object>& queued : container.TakeQueued()) {
    Object* o = queued.Get();
    // Skips destroyed objects, components injected above and objects queued twice, so Init is not
    // run again on them.
    if (o == nullptr || !injected.insert(o).second) continue;
    container.Inject(*o);
  }
}

GameObject& InstantiateWithInjection(const GameObject& original, Transform* parent) {
  Engine& engine = Engine::Get();
  // A clone with a parent uses the parent's scene, otherwise the active one; with no scene at all
  // the project container serves.
  const Scene* scene = parent != nullptr ? parent->GetGameObject().GetScene() : engine.ActiveScene();
  auto& contexts = engine.Service<SceneContexts>();
  const Container& container = scene != nullptr ? contexts.For(*scene) : contexts.Project();
  return InstantiateWithInjection(original, parent, container);
}

GameObject& InstantiateWithInjection(const GameObject& original, Transform* parent, const Container& container) {
  return CloneForEngine(original, parent, [&container](Object& o) { container.Inject(o); }, nullptr, nullptr);
}

}  // namespace engine
