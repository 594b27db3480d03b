/*
 * Builds game objects around a Transform that is made first and stays at index 0 of the component
 * list, and attaches further components to them. Changes of the active flag go to Lifecycle, which
 * is also called for a component attached while the object's hooks are active. New objects are
 * made through the engine, in a given scene or the active one.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::GameObject(std::string name) {
  SetName(std::move(name));
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  t->hooks_ = &Component::HooksOf<Transform>();
  t->SetName(Name());
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Components go first, newest first, while the object is still whole.
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

GameObject& GameObject::Create(std::string name) {
  Engine& e = Engine::Get();
  Scene* scene = e.ActiveScene();
  if (scene == nullptr) {
    // The new scene becomes the active one, so the next call finds it instead of making another.
    scene = &e.CreateScene("", Scene::Kind::Regular);
    e.GoLive(*scene);
    e.SetActiveScene(*scene);
  }
  return e.NewGameObjectForEngine(std::move(name), *scene);
}

GameObject& GameObject::CreateIn(Scene& scene, std::string name) {
  return Engine::Get().NewGameObjectForEngine(std::move(name), scene);
}

bool GameObject::IsStaticInHierarchy() const {
  for (const Transform* t = transform_; t != nullptr; t = t->Parent())
    if (t->GetGameObject().IsStatic()) return true;
  return false;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  Lifecycle::RefreshSubtree(*this);
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component, const Component::TypeHooks& hooks) {
  // Refers to the component itself, so it stays valid when the pointer is moved or the list grows
  // during Awake.
  Component& c = *component;
  c.gameObject_ = this;
  c.hooks_ = &hooks;
  if (c.Name().empty()) c.SetName(Name());
  components_.push_back(std::move(component));
  // Otherwise the component is only stored, and its Awake isn't called here.
  if (hooksActive_ && !destroying_) {
    c.awoken_ = true;
    c.Awake();
    Lifecycle::RefreshComponent(c);
  }
  return c;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (Transform* child : transform_->Children()) child->GetGameObject().SetSceneRecursive(scene);
}

}  // namespace engine
