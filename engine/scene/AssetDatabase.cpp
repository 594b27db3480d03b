/*
 * Turns JSON files into assets and prefab templates and keeps each under its normalized path. Load
 * and LoadPrefab take their key from Normalize and their document from ReadJson, build the objects
 * within a LoadContext, and resolve references once the objects exist. An asset is cached before
 * its fields load, so a cycle of assets finds it; a prefab is cached only when finished, so
 * building_ tracks the ones under way and whenBuilt_ holds what waits for them. LoadByName goes
 * through an index of file names that is made on first use and dropped by SetRoot.
 */
#include "engine/scene/AssetDatabase.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ParseJsonBounded.h"
#include "engine/platform/AuthoredFile.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
namespace fs = std::filesystem;

std::filesystem::path AssetDatabase::DefaultRoot() { return GALE_ASSETS_DIR; }

AssetDatabase::AssetDatabase() : root_(DefaultRoot()) {}

AssetDatabase::~AssetDatabase() = default;

void AssetDatabase::SetRoot(const fs::path& root) {
  root_ = root;
  namesIndexed_ = false;
  names_.clear();
  // Raised last, so a listener that loads from here already gets the new root and a fresh name
  // index.
  OnRootChanged.Raise();
}

std::string AssetDatabase::Normalize(const std::string& path) const {
  fs::path p(path);
  if (p.is_absolute()) {
    std::error_code ec;
    const fs::path rel = fs::relative(fs::weakly_canonical(p, ec), fs::weakly_canonical(root_, ec), ec);
    // An absolute path inside the root gets the same key as its relative spelling: with the root
    // /w/assets, /w/assets/config/A.json becomes config/A.json. A first component of ".." means
    // the file lies outside.
    if (!ec && !rel.empty() && *rel.begin() != "..") return rel.generic_string();
    return p.lexically_normal().generic_string();
  }
  std::string s = p.lexically_normal().generic_string();
  // Paths as authors write them from the repository ("assets/scenes/A.scene.json") work too.
  if (s.rfind("assets/", 0) == 0 && !fs::exists(root_ / s)) s = s.substr(7);
  return s;
}

fs::path AssetDatabase::Resolve(const std::string& path) const {
  fs::path p(path);
  if (p.is_absolute()) return p;
  const std::string norm = Normalize(path);
  // Normalize has already folded inner "..", so a relative path that leaves the root shows it at
  // the front: config/../A.json passes as A.json, while config/../../A.json becomes ../A.json and
  // is refused.
  if (norm.empty() || norm.rfind("..", 0) == 0) throw LoadException(path + ": the path leaves the assets directory");
  return root_ / norm;
}

nlohmann::json AssetDatabase::ReadJson(const std::string& path) const {
  const fs::path file = Resolve(path);
  std::string error;
  const std::optional<std::string> text = ReadAuthoredFile(file, &error);
  if (!text) throw LoadException((file.string() == path ? path : path + " (" + file.string() + ")") + ": " + error);
  std::optional<nlohmann::json> doc = ParseJsonBounded(*text, kMaxJsonDepth, &error);
  if (!doc) throw LoadException(path + ": " + error);
  // Without the move, returning *doc would copy the whole JSON tree out of the optional.
  return std::move(*doc);
}

Object& AssetDatabase::Load(const std::string& path) {
  const std::string key = Normalize(path);
  if (auto it = assets_.find(key); it != assets_.end()) return *it->second;
  LoadContext ctx(key);
  const nlohmann::json doc = ReadJson(path);
  if (!doc.is_object()) ctx.Fail("an asset object {\"type\": ..., \"fields\": {...}}", doc);
  for (const auto& [k, v] : doc.items())
    if (k != "type" && k != "fields") {
      auto scope = ctx.Key(k);
      ctx.Fail("only the keys type and fields, found unknown key '" + k + "'");
    }
  auto typeIt = doc.find("type");
  if (typeIt == doc.end() || !typeIt->is_string()) ctx.Fail("an asset with a \"type\" string", doc);
  const TypeDesc* desc = TypeRegistry::Get().FindByName(typeIt->get<std::string>());
  if (desc == nullptr || desc->create == nullptr || desc->isComponent) {
    auto scope = ctx.Key("type");
    ctx.Fail("a registered asset type (full C++ name such as Ns::Class)", *typeIt);
  }
  std::unique_ptr<Object> created = desc->create();
  Object& asset = *created;
  // Cut at the first dot, as IndexNames does: config/Gold.resource.json is named Gold.
  asset.SetName(fs::path(key).filename().string().substr(0, fs::path(key).filename().string().find('.')));
  // Cached before its fields load, so assets that refer to each other resolve.
  assets_.emplace(key, std::move(created));
  // The order matters: OnLoaded judges fields and references together, so it runs after
  // ResolveAll. A file without "fields" goes through the same steps with the values its
  // constructor set.
  try {
    auto owner = ctx.Owner(asset.Name());
    auto scope = ctx.Key("fields");
    if (auto it = doc.find("fields"); it != doc.end()) LoadFields(*desc, desc->fromObject(&asset), *it, ctx);
    ctx.ResolveAll();
    if (auto* a = dynamic_cast<Asset*>(&asset)) a->OnLoaded(ctx);
  } catch (...) {
    // Takes back the early entry and destroys the object, so the next Load reads the file again
    // instead of returning a half-filled asset.
    assets_.erase(key);
    throw;
  }
  return asset;
}

GameObject& AssetDatabase::LoadPrefab(const std::string& path) {
  const std::string key = Normalize(path);
  // The cache holds an id, not a pointer: when the registry no longer finds the template, the file
  // is built again.
  if (auto it = prefabs_.find(key); it != prefabs_.end())
    if (auto* go = static_cast<GameObject*>(ObjectRegistry::Global().Find(it->second))) return *go;
  // Building it again from inside itself would never end.
  if (IsBuildingPrefab(key)) throw PrefabCycleException(PrefabCycleThrough(key));
  LoadContext ctx(key);
  const nlohmann::json doc = ReadJson(path);
  Engine& engine = Engine::Get();
  building_.push_back(key);
  // Runs on return and on throw alike. Nested prefabs finish before the one that asked for them,
  // so the last entry of building_ is this key.
  struct Done {
    AssetDatabase& db;
    const std::string& key;
    ~Done() {
      db.building_.pop_back();
      db.whenBuilt_.erase(key);
    }
  } done{*this, key};
  Scene& staging = engine.CreateScene(key, Scene::Kind::Staging);
  try {
    GameObject& root = SceneLoader::BuildObject(doc, staging, nullptr, ctx, "");
    // The root's components answer to their class names inside the prefab.
    for (std::size_t i = 1; i < root.Components().size(); ++i) {
      Component& c = *root.Components()[i];
      // An id declared in the file wins over a class name, and of two components of one class the
      // first keeps it. This has to come before ResolveAll, which looks these names up.
      if (const TypeDesc* d = TypeRegistry::Get().Find(typeid(c)); d && ctx.FindId(d->shortName) == nullptr)
        ctx.DeclareId(d->shortName, c);
    }
    ctx.ResolveAll();
    if (auto it = whenBuilt_.find(key); it != whenBuilt_.end()) {
      // Taken out of the map before the calls, so a callback that registers another for this key
      // cannot grow the list being walked. They run before the template is cached: if one throws,
      // no entry is left behind.
      const auto waiting = std::move(it->second);
      whenBuilt_.erase(it);
      for (const auto& then : waiting) then(root);
    }
    engine.MoveToScene(root, engine.TemplatesScene());
    engine.DestroyScene(staging);
    prefabs_[key] = root.Id();
    std::unordered_map<std::string, Object*> ids = ctx.Ids();
    ids[""] = &root;
    prefabIds_[&root] = std::move(ids);
    return root;
  } catch (...) {
    engine.DestroyScene(staging);
    throw;
  }
}

bool AssetDatabase::IsBuildingPrefab(const std::string& path) const {
  const std::string key = Normalize(path);
  return std::find(building_.begin(), building_.end(), key) != building_.end();
}

// With A, B and C being built, asking for B gives "B -> C -> B". A path that is not being built
// gives just its own key.
std::string AssetDatabase::PrefabCycleThrough(const std::string& path) const {
  const std::string key = Normalize(path);
  auto it = std::find(building_.begin(), building_.end(), key);
  std::string cycle;
  for (; it != building_.end(); ++it) cycle += *it + " -> ";
  return cycle + key;
}

// Meant for a prefab for which IsBuildingPrefab holds: LoadPrefab returns a cached template
// without looking at this list.
void AssetDatabase::WhenPrefabBuilt(const std::string& path, std::function<void(GameObject&)> then) {
  whenBuilt_[Normalize(path)].push_back(std::move(then));
}

const std::unordered_map<std::string, Object*>& AssetDatabase::PrefabIds(const GameObject& templateRoot) const {
  static const std::unordered_map<std::string, Object*> none;
  auto it = prefabIds_.find(&templateRoot);
  return it == prefabIds_.end() ? none : it->second;
}

void AssetDatabase::IndexNames() {
  names_.clear();
  // Set before the walk, so a root that cannot be opened counts as indexed and empty until SetRoot
  // is called.
  namesIndexed_ = true;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string file = it->path().filename().string();
    if (file.size() < 5 || file.substr(file.size() - 5) != ".json") continue;
    if (file.find(".scene.") != std::string::npos || file.find(".prefab.") != std::string::npos) continue;
    const std::string stem = file.substr(0, file.find('.'));
    names_[stem].push_back(fs::relative(it->path(), root_, ec).generic_string());
  }
}

Object* AssetDatabase::LoadByName(std::string_view name) {
  if (!namesIndexed_) IndexNames();
  auto it = names_.find(std::string(name));
  if (it == names_.end()) return nullptr;
  // The first file is the one the directory walk met first, an order the standard leaves open, so
  // which of two wins can differ between systems.
  if (it->second.size() > 1)
    Log::Warning("Asset name '{}' is used by {} files; loading {}", name, it->second.size(), it->second.front());
  try {
    return &Load(it->second.front());
  } catch (const LoadException& e) {
    Log::Error("{}", e.what());
    return nullptr;
  }
}

}  // namespace engine
