/*
 * Tracks where the loader stands in a JSON file, so that errors and warnings can name the place.
 * Scopes push and pop path segments while the file is read, ids are collected as objects appear,
 * and references wait in a list until ResolveAll assigns them. A failure in an asset or prefab
 * loaded on the way is thrown again with this file's own place in front.
 */
#include "engine/scene/LoadContext.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {
namespace {

std::string Describe(const nlohmann::json& j) {
  std::string kind;
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: kind = "a boolean"; break;
    case nlohmann::json::value_t::string: kind = "a string"; break;
    case nlohmann::json::value_t::array: kind = "an array"; break;
    case nlohmann::json::value_t::object: kind = "an object"; break;
    default: kind = "a number"; break;
  }
  std::string text = j.dump();
  // A dump of 61 bytes or more becomes its first 57 plus three dots, 60 in all, so a large array
  // does not flood the message.
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return kind + " " + text;
}

}  // namespace

// The caller must keep the returned Scope in a named variable: its destructor removes the segment,
// so a discarded result would leave the path at once.
LoadContext::Scope LoadContext::Key(const std::string& key) {
  std::string segment(1, '.');
  segment.append(key);
  return Scope(*this, std::move(segment));
}

LoadContext::Scope LoadContext::Index(std::size_t i) {
  std::string segment(1, '[');
  segment.append(std::to_string(i));
  segment.push_back(']');
  return Scope(*this, std::move(segment));
}

// Segments bring their own punctuation: ".objects", "[2]" and ".name" give "$.objects[2].name".
std::string LoadContext::JsonPath() const {
  std::string p = "$";
  for (const auto& s : path_) p += s;
  return p;
}

void LoadContext::Fail(const std::string& expected, const nlohmann::json& found) const {
  throw LoadException(file_ + ": " + JsonPath() + ": expected " + expected + ", found " + Describe(found));
}

void LoadContext::Fail(const std::string& message) const {
  throw LoadException(file_ + ": " + JsonPath() + ": " + message);
}

void LoadContext::Warn(const std::string& expected, const nlohmann::json& found, const std::string& outcome) const {
  const std::string on = owner_.empty() ? std::string() : " on '" + owner_ + "'";
  Log::Warning("{}: {}: expected {}, found {}{}; {}", file_, JsonPath(), expected, Describe(found), on, outcome);
}

// emplace leaves the first object in place when the id is taken, and the duplicate ends the load.
void LoadContext::DeclareId(const std::string& id, Object& object) {
  if (!ids_.emplace(id, &object).second) Fail("a unique id, found duplicate id '" + id + "'");
}

Object* LoadContext::FindId(const std::string& id) const {
  auto it = ids_.find(id);
  return it == ids_.end() ? nullptr : it->second;
}

// The path is stored as text now, because the scopes that form it have ended by the time
// ResolveAll reports an error.
void LoadContext::ResolveLater(std::string id, std::string expected, std::function<bool(Object*)> assign) {
  fixups_.push_back(Fixup{std::move(id), std::move(expected), JsonPath(), std::move(assign)});
}

// Every reference is assigned before the first check runs, since checks may look at what the
// references point to. The first failure throws and leaves the rest undone.
void LoadContext::ResolveAll() {
  for (const Fixup& f : fixups_) {
    Object* o = FindId(f.id);
    if (o == nullptr)
      throw LoadException(file_ + ": " + f.jsonPath + ": expected " + f.expected + ", found dangling reference '" + f.id +
                      "' (no object or component has this id)");
    if (!f.assign(o))
      throw LoadException(file_ + ": " + f.jsonPath + ": expected " + f.expected + ", found '" + f.id +
                      "', which is of another type");
  }
  fixups_.clear();
  // Moved out before running, so a check that registers another one does not change the list being
  // walked; the new one waits for the next ResolveAll.
  const auto checks = std::move(checks_);
  checks_.clear();
  for (const auto& [jsonPath, check] : checks)
    if (const std::string problem = check(); !problem.empty()) throw LoadException(file_ + ": " + jsonPath + ": " + problem);
}

void LoadContext::CheckWhenResolved(std::function<std::string()> check) {
  checks_.emplace_back(JsonPath(), std::move(check));
}

Object& LoadContext::LoadAsset(const std::string& path) {
  try {
    return Engine::Get().Service<AssetDatabase>().Load(path);
  } catch (const LoadException& e) {
    Fail(std::string("a loadable asset '") + path + "': " + e.what());
  }
}

GameObject& LoadContext::LoadPrefab(const std::string& path) {
  auto& assets = Engine::Get().Service<AssetDatabase>();
  // The cycle handler has to come first: PrefabCycleException is also a LoadException, and the
  // general handler would wrap the message again at each prefab of the cycle.
  try {
    return assets.LoadPrefab(path);
  } catch (const PrefabCycleException& e) {
    // One error for the whole cycle, placed where the chain of includes starts.
    if (assets.IsBuildingPrefab(file_)) throw;
    Fail(e.what());
  } catch (const LoadException& e) {
    Fail(std::string("a loadable prefab '") + path + "': " + e.what());
  }
}

void LoadContext::ReferToPrefab(const std::string& path, const std::string& expected,
                                std::function<bool(Object*)> assign) {
  auto& assets = Engine::Get().Service<AssetDatabase>();
  if (assets.IsBuildingPrefab(path)) {
    // The referring prefab would be copied into the one it refers to before that one is
    // done, and the copy would miss the reference: only the prefab itself and assets
    // (which are shared, not copied) may wait for it.
    if (assets.IsBuildingPrefab(file_) && assets.Normalize(path) != file_)
      throw PrefabCycleException(assets.PrefabCycleThrough(path));
    // The place is fixed as text because the callback runs later, when the path has moved on.
    std::string where = file_ + ": " + JsonPath();
    assets.WhenPrefabBuilt(path, [where = std::move(where), expected, assign = std::move(assign)](GameObject& root) {
      if (!assign(&root)) throw LoadException(where + ": expected " + expected);
    });
    return;
  }
  if (!assign(&LoadPrefab(path))) Fail("expected " + expected);
}

void CloneContext::Map(const Object& original, Object& clone) { map_[&original] = &clone; }

// Null means that the original was never mapped, for instance because it lies outside the copied
// tree.
Object* CloneContext::Find(const Object* original) const {
  auto it = map_.find(original);
  return it == map_.end() ? nullptr : it->second;
}

}  // namespace engine
