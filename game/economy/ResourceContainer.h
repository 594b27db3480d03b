// Integer-like values under string keys with a listener per key that hears every write.
// PlayerResourcesManager owns two of them (fleeting and persistent values); the scene may
// author a container's flag and initial entries. Listener values combine and are removed
// the way callback holders are (read, combine or remove, write back).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Delegate.h"
#include "engine/scene/TypeRegistry.h"
#include "save/SerializableDictionary.h"
#include "util/Exceptions.h"

template <class T>
class ResourceContainer {
 public:
  using Listener = engine::Delegate<T>;

  // Reading a missing key gives T{} when set, else an out-of-range error naming "resName".
  bool isReturnsDefaultForUndef = true;
  Quillon::GameSaver::SerializableDictionary<std::string, T> values;
  Quillon::GameSaver::SerializableDictionary<std::string, Listener> OnValueChanged;

  bool HasValue(const std::string& resName) const { return values.contains(resName); }

  // The indexer: reading never creates an entry.
  T Get(const std::string& resName) const {
    const auto it = values.find(resName);
    if (it != values.end()) return it->second;
    if (isReturnsDefaultForUndef) return T{};
    throw ArgumentOutOfRangeException("resName");
  }
  // Listeners run on every write, also when the value did not change.
  void Set(const std::string& resName, T value) {
    values[resName] = value;
    const auto it = OnValueChanged.find(resName);
    if (it == OnValueChanged.end() || it->second.IsEmpty()) return;
    const Listener listeners = it->second;  // a listener may change the map while it runs
    listeners.Invoke(value);
  }

  void Clear() {
    ClearCallbacks();
    ClearVaues();
  }
  void ClearVaues() { values.clear(); }
  void ClearCallbacks() { OnValueChanged.clear(); }

  static void Describe(engine::TypeInfo<ResourceContainer>& t) {
    t.Field("isReturnsDefaultForUndef", &ResourceContainer::isReturnsDefaultForUndef);
    t.Field("values", &ResourceContainer::values);
  }
};

// Authored initial entries are a JSON object of key to value: {"Gold": 100}.
template <class V>
struct engine::Codec<Quillon::GameSaver::SerializableDictionary<std::string, V>> {
  using Map = Quillon::GameSaver::SerializableDictionary<std::string, V>;
  static void Load(const nlohmann::json& j, Map& m, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("an object of key to value", j);
    m.clear();
    for (const auto& [key, value] : j.items()) {
      auto scope = ctx.Key(key);
      Codec<V>::Load(value, m[key], ctx);
    }
  }
  static void Clone(const Map& s, Map& d, CloneContext&) { d = s; }
  static nlohmann::json Save(const Map& m) {
    nlohmann::json o = nlohmann::json::object();
    for (const auto& [key, value] : m) o[key] = Codec<V>::Save(value);
    return o;
  }
};
