// How a SerializableDictionary field of a scene or asset type loads, clones and saves:
// authored entries are a JSON object of key to value, {"Gold": 100}. Included by the
// types that describe such a field (ResourceContainer).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Codec.h"
#include "save/SerializableDictionary.h"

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
