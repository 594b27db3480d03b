// Loads configuration assets and prefab templates from the assets directory and caches
// them by path, so every load of one path returns the same object. An engine service.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/scene/Asset.h"
#include "engine/scene/LoadContext.h"

namespace engine {

class AssetDatabase final : public EngineService {
 public:
  AssetDatabase();
  // The source tree's assets folder, where every database starts.
  static std::filesystem::path DefaultRoot();
  ~AssetDatabase() override;

  // Raises OnRootChanged: what the engine reads from the assets (the physics layers) is
  // read again from the new root.
  void SetRoot(const std::filesystem::path& root);
  const std::filesystem::path& Root() const { return root_; }
  Event<> OnRootChanged;

  // Paths are relative to the root ("config/Gold.resource.json"); absolute paths and paths
  // that leave the root are refused. Failures throw LoadException naming file and JSON path.
  Object& Load(const std::string& path);
  template <class T>
  T& Load(const std::string& path);
  GameObject& LoadPrefab(const std::string& path);

  // By file name without extensions ("GameSaverSettings" finds
  // config/GameSaverSettings.asset.json); nullptr when none or on a load error (logged).
  template <class T>
  T* LoadByName(std::string_view name);
  Object* LoadByName(std::string_view name);

  // Prefabs whose files are being built, outermost first (engine/scene internal).
  bool IsBuildingPrefab(const std::string& path) const;
  // "A -> B -> A" from the prefab being built at `path` to the innermost one, and back.
  std::string PrefabCycleThrough(const std::string& path) const;
  // Runs `then` with the template's root once the prefab being built at `path` is done;
  // a LoadException it throws fails that prefab. Dropped when the prefab fails.
  void WhenPrefabBuilt(const std::string& path, std::function<void(GameObject&)> then);

  // Local ids of a prefab template's objects ("" is the root; "Collider" its component).
  const std::unordered_map<std::string, Object*>& PrefabIds(const GameObject& templateRoot) const;

  // Reads and parses a JSON file under the root: a regular file of at most
  // kMaxAuthoredFileBytes, nested at most kMaxJsonDepth levels; throws LoadException on
  // failure, saying what stands at the path when it is not such a file.
  nlohmann::json ReadJson(const std::string& path) const;
  std::filesystem::path Resolve(const std::string& path) const;
  // The path relative to the root, in the form used as cache key ("scenes/A.scene.json").
  std::string Normalize(const std::string& path) const;

 private:
  void IndexNames();

  std::filesystem::path root_;
  std::unordered_map<std::string, std::unique_ptr<Object>> assets_;
  std::unordered_map<std::string, ObjectId> prefabs_;
  std::vector<std::string> building_;
  std::unordered_map<std::string, std::vector<std::function<void(GameObject&)>>> whenBuilt_;
  std::unordered_map<const GameObject*, std::unordered_map<std::string, Object*>> prefabIds_;
  std::unordered_map<std::string, std::vector<std::string>> names_;
  bool namesIndexed_ = false;
};

template <class T>
T& AssetDatabase::Load(const std::string& path) {
  Object& o = Load(path);
  if (auto* t = dynamic_cast<T*>(&o)) return *t;
  throw LoadException(path + ": expected an asset of another type");
}

template <class T>
T* AssetDatabase::LoadByName(std::string_view name) {
  return dynamic_cast<T*>(LoadByName(name));
}

}  // namespace engine
