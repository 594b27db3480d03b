// Integer-like values under string keys with a listener per key that hears every write.
// PlayerResourcesManager owns two of them (fleeting and persistent values); the scene may
// author a container's flag and initial entries. Listener values combine and are removed
// the way callback holders are (read, combine or remove, write back).
#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "engine/scene/TypeRegistry.h"
#include "save/SerializableDictionary.h"
#include "save/SerializableDictionaryCodec.h"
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
