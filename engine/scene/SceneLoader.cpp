/*
 * Turns a parsed JSON document into the objects of a scene. BuildScene walks the top array and
 * BuildObject makes one object with its components, or passes an entry with a "prefab" key to
 * BuildPrefabInstance; both come back to BuildObject for children. Ids are declared in the context
 * along the way, and references are settled by ResolveAll after the last object, so an entry may
 * refer to one further down. An unknown key or a malformed entry ends the load through ctx.Fail.
 */
#include "engine/scene/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
namespace {

using nlohmann::json;

// An empty side adds no slash: "car" and "wheel" give "car/wheel", while "" and "wheel" give
// "wheel".
std::string Join(const std::string& prefix, const std::string& id) {
  if (prefix.empty()) return id;
  if (id.empty()) return prefix;
  return prefix + "/" + id;
}

// Refuses unknown keys so that a misspelt "positon" is reported at its own path, with the list of
// allowed keys, instead of being silently ignored.
void CheckKeys(const json& entry, std::initializer_list<const char*> allowed, LoadContext& ctx) {
  for (const auto& [key, value] : entry.items()) {
    bool ok = false;
    for (const char* a : allowed) ok = ok || key == a;
    if (ok) continue;
    std::string list;
    for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    auto scope = ctx.Key(key);
    ctx.Fail("one of the keys " + list + ", found unknown key '" + key + "'");
  }
}

// The fallback is for a missing key only; a value that is present goes through the string codec,
// with the key on the path for its errors.
std::string StringOr(const json& entry, const char* key, std::string fallback, LoadContext& ctx) {
  auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  auto scope = ctx.Key(key);
  std::string v;
  Codec<std::string>::Load(*it, v, ctx);
  return v;
}

// Touches only what the entry names, so a prefab instance keeps its template's values for every
// other key.
void ApplyCommon(const json& entry, GameObject& go, LoadContext& ctx) {
  Transform& t = go.GetTransform();
  if (auto it = entry.find("name"); it != entry.end()) go.SetName(StringOr(entry, "name", "", ctx));
  if (auto it = entry.find("tag"); it != entry.end()) go.SetTag(StringOr(entry, "tag", "", ctx));
  if (auto it = entry.find("layer"); it != entry.end()) {
    auto scope = ctx.Key("layer");
    // Stays -1 for a value that is neither a string nor a fitting integer, such as 2.5 or true, so
    // the one range check below refuses those too.
    int layer = -1;
    if (it->is_string()) layer = Layers::NameToLayer(it->get<std::string>());
    else if (it->is_number_integer() && detail::IntegerFits<int>(*it)) layer = it->get<int>();
    if (layer < 0 || layer >= Layers::kCount) ctx.Fail("a layer index 0-31 or a layer name", *it);
    go.SetLayer(layer);
  }
  if (auto it = entry.find("position"); it != entry.end()) {
    auto scope = ctx.Key("position");
    glm::vec3 p;
    Codec<glm::vec3>::Load(*it, p, ctx);
    t.SetLocalPosition(p);
  }
  if (auto it = entry.find("rotation"); it != entry.end()) {
    auto scope = ctx.Key("rotation");
    glm::quat q;
    Codec<glm::quat>::Load(*it, q, ctx);
    t.SetLocalRotation(q);
  }
  if (auto it = entry.find("scale"); it != entry.end()) {
    auto scope = ctx.Key("scale");
    glm::vec3 s;
    Codec<glm::vec3>::Load(*it, s, ctx);
    t.SetLocalScale(s);
  }
  if (auto it = entry.find("static"); it != entry.end()) {
    auto scope = ctx.Key("static");
    bool isStatic = false;
    Codec<bool>::Load(*it, isStatic, ctx);
    go.SetStatic(isStatic);
  }
  if (auto it = entry.find("active"); it != entry.end()) {
    auto scope = ctx.Key("active");
    bool active = true;
    Codec<bool>::Load(*it, active, ctx);
    go.SetActive(active);
  }
}

void BuildComponent(const json& c, GameObject& go, const std::string& objectId, LoadContext& ctx) {
  if (!c.is_object()) ctx.Fail("a component object {\"type\": ..., \"fields\": {...}}", c);
  CheckKeys(c, {"type", "id", "enabled", "fields"}, ctx);
  auto typeIt = c.find("type");
  if (typeIt == c.end() || !typeIt->is_string()) ctx.Fail("a component with a \"type\" string", c);
  const std::string typeName = typeIt->get<std::string>();
  const TypeDesc* desc = TypeRegistry::Get().FindByName(typeName);
  if (desc == nullptr || !desc->isComponent || desc->create == nullptr) {
    auto scope = ctx.Key("type");
    // A short name shared by several types gets its own message, listing the full names to choose
    // from.
    const auto candidates = TypeRegistry::Get().FullNamesOf(typeName);
    if (candidates.size() > 1) {
      std::string list;
      for (const auto& name : candidates) list += (list.empty() ? "" : ", ") + name;
      ctx.Fail("the full C++ name of a component type ('" + typeName + "' names " + list + ")", *typeIt);
    }
    ctx.Fail("a registered component type (full C++ name such as Ns::Class)", *typeIt);
  }
  // The object already has its Transform, and its pose comes from the keys of the object entry.
  if (desc->type == typeid(Transform)) {
    auto scope = ctx.Key("type");
    ctx.Fail("a component other than Transform (set position, rotation and scale on the object)", *typeIt);
  }
  std::unique_ptr<Object> created = desc->create();
  // The isComponent check above is what makes this downcast valid.
  auto* component = static_cast<Component*>(created.release());
  Component& attached = go.AttachComponent(std::unique_ptr<Component>(component), *desc->hooks);
  if (auto it = c.find("enabled"); it != c.end()) {
    auto scope = ctx.Key("enabled");
    bool enabled = true;
    Codec<bool>::Load(*it, enabled, ctx);
    attached.SetEnabled(enabled);
  }
  std::string id = StringOr(c, "id", "", ctx);
  // Without an id of its own, a component is named after its object: "door" with a Hinge gives
  // "door/Hinge". A second Hinge there needs an explicit id, or DeclareId refuses the duplicate.
  // An explicit id is used as written, without the object's id in front. If the object has no id
  // either, the component stays undeclared and cannot be referred to.
  if (id.empty() && !objectId.empty()) id = objectId + "/" + desc->shortName;
  if (!id.empty()) ctx.DeclareId(id, attached);
  if (auto it = c.find("fields"); it != c.end()) {
    auto scope = ctx.Key("fields");
    LoadFields(*desc, desc->fromObject(&attached), *it, ctx);
  }
}

// Works in layers: the clone brings the template's values, then the entry's common keys and the
// overrides are written over them, and extra children are added last. The template itself is only
// read here.
GameObject& BuildPrefabInstance(const json& entry, Scene& scene, Transform* parent, LoadContext& ctx,
                                const std::string& idPrefix) {
  // "components" is not among the keys: an instance changes the components it has through
  // "overrides".
  CheckKeys(entry, {"prefab", "id", "name", "active", "static", "tag", "layer", "position", "rotation", "scale", "overrides",
                    "children"},
            ctx);
  std::string path;
  GameObject* loaded = nullptr;
  {
    auto scope = ctx.Key("prefab");
    Codec<std::string>::Load(entry["prefab"], path, ctx);
    loaded = &ctx.LoadPrefab(path);
  }
  GameObject& templ = *loaded;
  auto& assets = Engine::Get().Service<AssetDatabase>();
  // Clone into the scene being built; it stays asleep until the scene goes live.
  GameObject& go = CloneForEngine(templ, parent, nullptr, nullptr, nullptr, &scene);
  const std::string instanceId = Join(idPrefix, StringOr(entry, "id", "", ctx));
  // The clone's objects keep their template's local ids under the instance's id.
  std::unordered_map<std::string, Object*> local;
  {
    // Walks template and clone side by side, matching components and children by index, because
    // the prefab's ids lead to template objects while overrides and references need the copies.
    // This relies on cloning keeping the order of both.
    std::vector<std::pair<const GameObject*, GameObject*>> stack{{&templ, &go}};
    std::unordered_map<const Object*, Object*> map;
    while (!stack.empty()) {
      auto [t, c] = stack.back();
      stack.pop_back();
      map[t] = c;
      for (std::size_t i = 0; i < t->Components().size() && i < c->Components().size(); ++i)
        map[t->Components()[i].get()] = c->Components()[i].get();
      for (std::size_t i = 0; i < t->GetTransform().ChildCount(); ++i)
        stack.push_back({&t->GetTransform().GetChild(i).GetGameObject(), &c->GetTransform().GetChild(i).GetGameObject()});
    }
    for (const auto& [id, obj] : assets.PrefabIds(templ)) {
      auto it = map.find(obj);
      // An id whose object found no counterpart in the clone is passed over, so naming it in
      // "overrides" fails as unknown.
      if (it == map.end()) continue;
      local[id] = it->second;
      // Instance "car" declares the prefab's "wheel/Hinge" as "car/wheel/Hinge". With an empty
      // instance id nothing is declared, so several unnamed instances of one prefab do not clash;
      // their overrides still work through the local map.
      if (!instanceId.empty()) ctx.DeclareId(Join(instanceId, id), *it->second);
    }
  }
  ApplyCommon(entry, go, ctx);
  // Taken after ApplyCommon so that warnings carry the final name, including one set by this
  // entry.
  auto owner = ctx.Owner(go.Name());
  if (auto it = entry.find("overrides"); it != entry.end()) {
    auto scope = ctx.Key("overrides");
    if (!it->is_object()) ctx.Fail("an object of {\"<id in prefab>\": {fields}}", *it);
    for (const auto& [target, fields] : it->items()) {
      // Override keys are the prefab's own ids, without the instance's: "wheel/Hinge", not
      // "car/wheel/Hinge".
      auto s2 = ctx.Key(target);
      auto found = local.find(target);
      if (found == local.end()) ctx.Fail("the id of a component in " + path + ", found unknown id '" + target + "'");
      const Object& overridden = *found->second;
      // typeid of the reference gives the object's dynamic type, so the fields are read by the
      // component's own description. An id that names a game object is refused on the next line.
      const TypeDesc* desc = TypeRegistry::Get().Find(typeid(overridden));
      if (desc == nullptr || !desc->isComponent) ctx.Fail("the id of a component, found '" + target + "'");
      LoadFields(*desc, desc->fromObject(found->second), fields, ctx);
    }
  }
  if (auto it = entry.find("children"); it != entry.end()) {
    auto scope = ctx.Key("children");
    if (!it->is_array()) ctx.Fail("an array of objects", *it);
    for (std::size_t i = 0; i < it->size(); ++i) {
      auto s2 = ctx.Index(i);
      // Gets idPrefix, not instanceId: a child added here is named as written in the file, so
      // "lamp" under instance "car" stays "lamp".
      SceneLoader::BuildObject((*it)[i], scene, &go.GetTransform(), ctx, idPrefix);
    }
  }
  return go;
}

}  // namespace

GameObject& SceneLoader::BuildObject(const json& entry, Scene& scene, Transform* parent, LoadContext& ctx,
                                     const std::string& idPrefix) {
  if (!entry.is_object()) ctx.Fail("an object entry", entry);
  // Branches off before CheckKeys because the two kinds of entry allow different keys.
  if (entry.contains("prefab")) return BuildPrefabInstance(entry, scene, parent, ctx, idPrefix);
  CheckKeys(entry, {"id", "name", "active", "static", "tag", "layer", "position", "rotation", "scale", "components", "children"},
            ctx);
  const std::string ownId = StringOr(entry, "id", "", ctx);
  // Stays empty when the entry has no id, even if there is a prefix; the object is then not
  // declared, and its components get no default ids.
  const std::string id = ownId.empty() ? std::string() : Join(idPrefix, ownId);
  // The id doubles as the name until ApplyCommon finds a "name" key.
  GameObject& go = GameObject::CreateIn(scene, ownId.empty() ? "GameObject" : ownId);
  if (parent != nullptr) go.GetTransform().SetParent(parent, false);
  if (!id.empty()) ctx.DeclareId(id, go);
  ApplyCommon(entry, go, ctx);
  auto owner = ctx.Owner(go.Name());
  if (auto it = entry.find("components"); it != entry.end()) {
    auto scope = ctx.Key("components");
    if (!it->is_array()) ctx.Fail("an array of components", *it);
    for (std::size_t i = 0; i < it->size(); ++i) {
      auto s2 = ctx.Index(i);
      BuildComponent((*it)[i], go, id, ctx);
    }
  }
  if (auto it = entry.find("children"); it != entry.end()) {
    auto scope = ctx.Key("children");
    if (!it->is_array()) ctx.Fail("an array of objects", *it);
    for (std::size_t i = 0; i < it->size(); ++i) {
      auto s2 = ctx.Index(i);
      // The prefix is passed on unchanged, so nesting does not lengthen ids: "wheel" inside "car"
      // is declared as "wheel", and ids must be unique across the whole file, not just among
      // siblings.
      BuildObject((*it)[i], scene, &go.GetTransform(), ctx, idPrefix);
    }
  }
  return go;
}

void SceneLoader::BuildScene(const json& doc, Scene& scene, LoadContext& ctx) {
  if (!doc.is_object()) ctx.Fail("a scene object {\"objects\": [...]}", doc);
  CheckKeys(doc, {"objects"}, ctx);
  auto it = doc.find("objects");
  // A document without "objects" is a valid empty scene; nothing has been queued, so there is
  // nothing to resolve.
  if (it == doc.end()) return;
  auto scope = ctx.Key("objects");
  if (!it->is_array()) ctx.Fail("an array of objects", *it);
  for (std::size_t i = 0; i < it->size(); ++i) {
    auto s2 = ctx.Index(i);
    BuildObject((*it)[i], scene, nullptr, ctx, "");
  }
  // Must follow the loop, since a reference may name an object from a later entry. Its errors use
  // the path stored with each reference, not the one current here.
  ctx.ResolveAll();
}

}  // namespace engine
