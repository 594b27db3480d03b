// A scene object: name, tag, layer, activation, ordered components and one Transform.
// Created with GameObject::Create (into the active scene), by scene loading or by
// Instantiate; owned by the Engine until destroyed.
#pragma once

#include <cstdint>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // Creation
  static GameObject& Create(std::string name = "GameObject");
  static GameObject& CreateIn(Scene& scene, std::string name = "GameObject");

  // Identity
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    ++layerChanges_;
  }
  // Counts every layer change of every object, so a system that files objects by layer can
  // tell at a glance that nothing moved between its files since it last looked.
  static std::uint64_t LayerChanges() { return layerChanges_; }
  Scene* GetScene() const { return scene_; }
  // Authored as never moving (with everything under it): the renderer may merge its meshes
  // with others of their kind once and draw the merged copy. Nothing stops it moving, but
  // each move costs a merge again.
  bool IsStatic() const { return static_; }
  void SetStatic(bool on) { static_ = on; }
  // Whether it or an object above it is static.
  bool IsStaticInHierarchy() const;

  // Activation
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // Components
  Transform& GetTransform() const { return *transform_; }
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    AttachComponent(std::move(c), Component::HooksOf<T>());
    return ref;
  }
  // For loaders that create components from type descriptions.
  Component& AttachComponent(std::unique_ptr<Component> component, const Component::TypeHooks& hooks);
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first, pre-order, itself first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->Children())
      if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = transform_; t != nullptr; t = t->Parent())
      if (T* c = t->GetGameObject().GetComponent<T>()) return c;
    return nullptr;
  }

 private:
  friend class Engine;
  friend class Transform;
  friend struct Lifecycle;
  friend struct std::default_delete<GameObject>;
  explicit GameObject(std::string name);
  ~GameObject() override;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : transform_->Children())
      child->GetGameObject().CollectInChildren(out, includeInactive);
  }
  void SetSceneRecursive(Scene* scene);

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool static_ = false;
  static inline std::uint64_t layerChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  // The state whose hooks have been delivered; trails activeInHierarchy_ while an
  // activation walks the subtree, so a whole subtree reads as active from the first Awake.
  bool hooksActive_ = false;
  bool destroying_ = false;
  std::size_t ownerIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine
