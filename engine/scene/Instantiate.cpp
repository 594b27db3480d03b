/*
 * Copies a hierarchy of objects in two passes. The first creates the objects and components and
 * records which copy belongs to which original; the second copies the fields, once the map covers
 * the whole tree, so a reference to an object created later can still be turned to its copy. After
 * that come the optional callback, the pose and the move to a parent or scene.
 */
#include "engine/scene/Instantiate.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
namespace {

struct ClonePair {
  const Component* original;
  Component* clone;
  const TypeDesc* desc;
};

GameObject& CloneTree(const GameObject& original, Scene& holding, Transform* parent, CloneContext& ctx,
                      std::vector<ClonePair>& pairs) {
  GameObject& go = GameObject::CreateIn(holding, original.Name());
  go.SetTag(original.Tag());
  go.SetLayer(original.Layer());
  go.SetStatic(original.IsStatic());
  go.SetActive(original.ActiveSelf());
  if (parent != nullptr) go.GetTransform().SetParent(parent, false);
  const Transform& ot = original.GetTransform();
  go.GetTransform().SetLocalPosition(ot.LocalPosition());
  go.GetTransform().SetLocalRotation(ot.LocalRotation());
  go.GetTransform().SetLocalScale(ot.LocalScale());
  ctx.Map(original, go);
  ctx.Map(ot, go.GetTransform());
  // Starts at 1 because the Transform comes with the new object and has been copied and mapped
  // above.
  for (std::size_t i = 1; i < original.Components().size(); ++i) {
    const Component& oc = *original.Components()[i];
    const TypeDesc* desc = TypeRegistry::Get().Find(typeid(oc));
    if (desc == nullptr || desc->create == nullptr) {
      Log::Error("Instantiate: component type {} of '{}' is not registered; the copy goes without it",
                 DemangledName(typeid(oc)), original.Name());
      continue;
    }
    // create() returns an owner of a plain Object, so ownership is released here and taken up
    // again as a Component on the next line.
    auto* created = static_cast<Component*>(desc->create().release());
    Component& cc = go.AttachComponent(std::unique_ptr<Component>(created), *desc->hooks);
    cc.SetEnabled(oc.Enabled());
    ctx.Map(oc, cc);
    pairs.push_back({&oc, &cc, desc});
  }
  for (Transform* child : ot.Children()) CloneTree(child->GetGameObject(), holding, &go.GetTransform(), ctx, pairs);
  return go;
}

}  // namespace

GameObject& CloneForEngine(const GameObject& original, Transform* parent,
                           const std::function<void(Object&)>& beforeWake, const glm::vec3* position,
                           const glm::quat* rotation, Scene* scene) {
  Engine& engine = Engine::Get();
  CloneContext ctx;
  std::vector<ClonePair> pairs;
  // Built in the templates scene rather than at its destination, so the fields are copied and
  // beforeWake has run before the copy wakes.
  GameObject& root = CloneTree(original, engine.TemplatesScene(), nullptr, ctx, pairs);
  for (const ClonePair& p : pairs)
    CloneFields(*p.desc, p.desc->fromObject(const_cast<Component*>(p.original)), p.desc->fromObject(p.clone), ctx);
  if (beforeWake)
    for (const ClonePair& p : pairs) beforeWake(*p.clone);
  // The root has no parent yet, so its local pose is also its world pose, which SetParent(parent,
  // true) then keeps. If only one of the two is given, the other is the template's local value.
  if (position != nullptr) root.GetTransform().SetLocalPosition(*position);
  if (rotation != nullptr) root.GetTransform().SetLocalRotation(*rotation);
  if (parent != nullptr) {
    if (position != nullptr || rotation != nullptr) {
      // Given poses are world poses.
      root.GetTransform().SetParent(parent, true);
    } else {
      root.GetTransform().SetParent(parent, false);
    }
  } else {
    // The scene argument counts only without a parent. With no active scene either, a nameless one
    // is created, made live and made active first.
    Scene* target = scene != nullptr ? scene : engine.ActiveScene();
    if (target == nullptr) {
      target = &engine.CreateScene("", Scene::Kind::Regular);
      engine.GoLive(*target);
      engine.SetActiveScene(*target);
    }
    engine.MoveToScene(root, *target);
  }
  return root;
}

GameObject& Instantiate(const GameObject& original, Transform* parent) {
  return CloneForEngine(original, parent, nullptr, nullptr, nullptr);
}

GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  return CloneForEngine(original, parent, nullptr, &position, &rotation);
}

}  // namespace engine
