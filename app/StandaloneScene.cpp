/*
 * Compares the services a scene's installers ask for with those the scene declares or the kept
 * objects already hold, and loads the start scene when some are missing. SceneNeeds gathers both
 * sets from the scene's JSON, without creating any of its objects. Unprovided takes one from the
 * other, and Prepare calls it before and after loading the start scene, since that load can add
 * kept objects.
 */
#include "StandaloneScene.h"

#include <set>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "services/injection/FinderInstaller.h"

namespace app {

namespace {

// Prefab instances nest at most this deep; the load refuses cycles itself.
constexpr int kMaxPrefabDepth = 16;

// The full name wins; the short name is tried only when no type has that full name. Null when
// neither matches.
const engine::TypeDesc* TypeNamed(const std::string& name) {
  const engine::TypeDesc* type = engine::TypeRegistry::Get().FindByFullName(name);
  return type != nullptr ? type : engine::TypeRegistry::Get().FindByName(name);
}

// What a scene file holds: the component types it declares, prefabs included, and the types
// its FinderInstallers look for elsewhere.
struct SceneNeeds {
  // Holds the registry's own descriptors, so the lookup in Unprovided compares addresses, not
  // names.
  std::set<const engine::TypeDesc*> declared;
  std::set<std::string> wanted;  // full names, as the installer takes them

  // An object may have a prefab and also components and children of its own, so all three are
  // read. Depth counts prefab nesting only: children keep their parent's depth, and objects of the
  // scene file start at 0, which lets sixteen nested prefabs be read. The limit also ends the
  // recursion for a prefab that contains itself.
  void ReadObject(const nlohmann::json& object, int depth) {
    if (!object.is_object()) return;
    if (const auto prefab = object.find("prefab"); prefab != object.end() && prefab->is_string()) {
      if (depth < kMaxPrefabDepth) ReadPrefab(prefab->get<std::string>(), depth + 1);
    }
    if (const auto components = object.find("components"); components != object.end() && components->is_array())
      for (const nlohmann::json& component : *components) ReadComponent(component);
    if (const auto children = object.find("children"); children != object.end() && children->is_array())
      for (const nlohmann::json& child : *children) ReadObject(child, depth);
  }

  void ReadPrefab(const std::string& path, int depth) {
    try {
      ReadObject(engine::Engine::Get().Service<engine::AssetDatabase>().ReadJson(path), depth);
    } catch (const std::exception&) {
      // The load that follows reports the broken prefab.
    }
  }

  void ReadComponent(const nlohmann::json& component) {
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) return;
    const engine::TypeDesc* type = TypeNamed(component["type"].get<std::string>());
    if (type == nullptr) return;
    declared.insert(type);
    // Other component types matter only as declared; only a FinderInstaller also adds wanted
    // names. The set merges a name that several installers list.
    if (type != engine::TypeRegistry::Get().Find(typeid(FinderInstaller))) return;
    const auto fields = component.find("fields");
    if (fields == component.end() || !fields->is_object()) return;
    const auto names = fields->find("classNames");
    if (names == fields->end() || !names->is_array()) return;
    for (const nlohmann::json& name : *names)
      if (name.is_string() && !name.get<std::string>().empty()) wanted.insert(name.get<std::string>());
  }
};

// One match anywhere is enough: found is never set back to false.
bool IsLoadedIn(const engine::Scene& scene, const engine::TypeDesc& type) {
  bool found = false;
  engine::Engine::ForEachObjectIn(scene, true, [&](engine::GameObject& go) {
    for (const auto& c : go.Components())
      if (type.isInstance(c.get())) found = true;
    return !found;
  });
  return found;
}

// The wanted services that neither the scene itself nor the kept objects provide; a name no
// registered type has is the installer's own warning to give.
std::vector<std::string> Unprovided(const SceneNeeds& needs) {
  engine::Scene& kept = engine::Engine::Get().DontDestroyOnLoadScene();
  std::vector<std::string> missing;
  for (const std::string& name : needs.wanted) {
    const engine::TypeDesc* type = FinderInstaller::TypeByName(name);
    // Without isInstance there is no way to look for the type among the kept objects, so such a
    // name is passed over like an unknown one.
    if (type == nullptr || type->isInstance == nullptr) continue;
    if (needs.declared.count(type) != 0 || IsLoadedIn(kept, *type)) continue;
    missing.push_back(name);
  }
  return missing;
}

// {"A", "B"} becomes "A, B"; an empty list gives an empty string.
std::string Listed(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace

void StandaloneScene::Prepare(const std::string& scenePath) {
  engine::Engine& engine = engine::Engine::Get();
  auto& assets = engine.Service<engine::AssetDatabase>();
  nlohmann::json doc;
  try {
    doc = assets.ReadJson(scenePath);
  } catch (const std::exception&) {
    return;
  }
  SceneNeeds needs;
  if (const auto objects = doc.find("objects"); objects != doc.end() && objects->is_array())
    for (const nlohmann::json& object : *objects) needs.ReadObject(object, 0);
  // A scene that brings all it needs, or finds it among the kept objects, runs without the start
  // scene being loaded.
  if (Unprovided(needs).empty()) return;

  auto& scenes = engine.Service<engine::SceneManager>();
  const std::string start = scenes.BuildList().empty() ? "" : scenes.BuildList().front();
  // Both paths are normalized so that two spellings of one file compare equal. When the scene is
  // itself the start scene, loading it here would gain nothing, as the caller loads it next.
  if (!start.empty() && assets.Normalize(start) != assets.Normalize(scenePath)) {
    std::string error;
    if (!scenes.LoadScene(start, &error)) throw UsageException(error);
  }
  // The needs come from the file and have not changed; what may have changed is the scene of kept
  // objects, which Unprovided reads afresh.
  const std::vector<std::string> missing = Unprovided(needs);
  if (missing.empty()) return;
  throw UsageException("scene '" + scenePath + "' cannot run alone: nothing provides " + Listed(missing) +
                   " that its FinderInstaller looks for" +
                   (start.empty() ? " (the build list names no start scene)"
                                  : " (the start scene '" + start + "' does not keep them across loads)"));
}

}  // namespace app
