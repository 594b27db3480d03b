// State of one file being loaded (scene, prefab or configuration asset): where in the JSON
// the loader is, the ids seen so far and the references still to resolve. Every error
// names the file, the JSON path, what was expected and what was found.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Object;
class GameObject;

// Refusal of a file; its text is one line (control characters of keys and values quoted
// from the file are replaced) so gale can print it as one.
class LoadException : public std::runtime_error {
 public:
  explicit LoadException(const std::string& what) : std::runtime_error(OneLine(what)) {}

 private:
  static std::string OneLine(std::string text) {
    for (char& c : text)
      if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text;
  }
};

// A prefab that includes itself, directly or through others: "prefab cycle: A -> B -> A".
// It passes unchanged through the prefabs of the cycle and is placed (file and JSON path)
// by the first file outside it.
class PrefabCycleException : public LoadException {
 public:
  explicit PrefabCycleException(const std::string& cycle) : LoadException("prefab cycle: " + cycle) {}
};

class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}

  const std::string& File() const { return file_; }
  std::string JsonPath() const;
  [[noreturn]] void Fail(const std::string& expected, const nlohmann::json& found) const;
  [[noreturn]] void Fail(const std::string& message) const;
  // For values the load keeps going past: one warning with the file, the JSON path and the
  // object being built ("...: expected 0 or more, found a number -2 on 'Zone'; ...").
  void Warn(const std::string& expected, const nlohmann::json& found, const std::string& outcome) const;

  // Names the object (scene object or asset) whose fields load while it lives.
  class OwnerScope {
   public:
    OwnerScope(LoadContext& ctx, std::string owner) : ctx_(ctx), saved_(std::move(ctx.owner_)) {
      ctx_.owner_ = std::move(owner);
    }
    ~OwnerScope() { ctx_.owner_ = std::move(saved_); }
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

   private:
    LoadContext& ctx_;
    std::string saved_;
  };
  OwnerScope Owner(std::string name) { return OwnerScope(*this, std::move(name)); }

  class Scope {
   public:
    Scope(LoadContext& ctx, std::string segment) : ctx_(ctx) { ctx_.path_.push_back(std::move(segment)); }
    ~Scope() { ctx_.path_.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    LoadContext& ctx_;
  };
  Scope Key(const std::string& key);
  Scope Index(std::size_t i);

  // Ids within the file.
  void DeclareId(const std::string& id, Object& object);
  Object* FindId(const std::string& id) const;
  const std::unordered_map<std::string, Object*>& Ids() const { return ids_; }

  // Reference to an id, resolved once the whole file is read; assign returns false when
  // the object is of the wrong type.
  void ResolveLater(std::string id, std::string expected, std::function<bool(Object*)> assign);
  // A check of what only makes sense once references are resolved, run by ResolveAll at
  // the current JSON path: it returns what was wrong ("expected ..., found ..."), or "".
  void CheckWhenResolved(std::function<std::string()> check);
  void ResolveAll();

  // Assets and prefabs referenced from the file (AssetDatabase). LoadPrefab is for a prefab
  // the file includes (an instance); a field that only refers to one uses ReferToPrefab,
  // which may assign once a prefab still being built is done, so prefabs can refer to
  // themselves and to each other. `assign` returns false when the root is of the wrong type.
  Object& LoadAsset(const std::string& path);
  GameObject& LoadPrefab(const std::string& path);
  void ReferToPrefab(const std::string& path, const std::string& expected, std::function<bool(Object*)> assign);

 private:
  struct Fixup {
    std::string id;
    std::string expected;
    std::string jsonPath;
    std::function<bool(Object*)> assign;
  };
  std::string file_;
  std::string owner_;
  std::vector<std::string> path_;
  std::unordered_map<std::string, Object*> ids_;
  std::vector<Fixup> fixups_;
  std::vector<std::pair<std::string, std::function<std::string()>>> checks_;  // JSON path, check
};

// Maps objects of a template to their clones while Instantiate copies fields.
class CloneContext {
 public:
  void Map(const Object& original, Object& clone);
  Object* Find(const Object* original) const;

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
