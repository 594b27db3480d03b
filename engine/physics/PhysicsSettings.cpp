/*
 * Turns the JSON of the physics settings into layer names and a collision matrix, and stops at the
 * first mistake. Parse checks the top-level keys, reads the names, then reads the collisions,
 * which need those names to resolve their entries. The helpers count on ctx.Fail to throw, as they
 * go on to use a value right after its check. Nothing reaches the global Layers until
 * ApplyLayerNames is called.
 */
#include "engine/physics/PhysicsSettings.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/scene/LoadContext.h"

namespace engine {
namespace {

constexpr const char* kLayerExpected = "a layer index 0-31";

int ParseLayerKey(const std::string& key, LoadContext& ctx) {
  int layer = -1;
  // The whole key has to be a number: in "8x" parsing stops at the x, so end falls short of the
  // key's end and the key is refused.
  const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), layer);
  if (error != std::errc{} || end != key.data() + key.size() || layer < 0 || layer >= Layers::kCount)
    ctx.Fail("expected " + std::string(kLayerExpected) + " as the key, found '" + key + "'");
  return layer;
}

std::vector<std::pair<int, std::string>> ParseLayerNames(const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail(R"(an object of layer names such as {"8": "Player"})", j);
  std::vector<std::pair<int, std::string>> names;
  for (const auto& [key, value] : j.items()) {
    auto scope = ctx.Key(key);
    const int layer = ParseLayerKey(key, ctx);
    if (!value.is_string() || value.get<std::string>().empty()) ctx.Fail("a non-empty layer name", value);
    const std::string name = value.get<std::string>();
    for (const auto& [otherLayer, otherName] : names)
      if (otherName == name) ctx.Fail("expected a name used by one layer only, found '" + name + "' on layers " +
                                      std::to_string(otherLayer) + " and " + std::to_string(layer));
    names.emplace_back(layer, name);
  }
  return names;
}

// Names declared in the file win over the engine's built-in ones.
int ResolveLayer(const nlohmann::json& j, const std::vector<std::pair<int, std::string>>& names,
                 LoadContext& ctx) {
  if (j.is_number_integer()) {
    // Read wide and checked before narrowing: 4294967304 would become layer 8 in a 32-bit int.
    const auto layer = j.get<long long>();
    if (layer < 0 || layer >= Layers::kCount) ctx.Fail(kLayerExpected, j);
    return static_cast<int>(layer);
  }
  if (!j.is_string()) ctx.Fail("a layer name or a layer index 0-31", j);
  const std::string name = j.get<std::string>();
  for (const auto& [layer, declared] : names)
    if (declared == name) return layer;
  const int builtIn = Layers::NameToLayer(name);
  if (builtIn < 0) ctx.Fail("a layer named in \"layers\" or a layer index 0-31", j);
  // If the file gives layer 5 a new name, its built-in name no longer resolves, so one layer does
  // not answer to two names.
  for (const auto& [layer, declared] : names)
    if (layer == builtIn) ctx.Fail("a layer named in \"layers\" (layer " + std::to_string(builtIn) +
                                   " is renamed there)", j);
  return builtIn;
}

LayerCollisionMatrix ParseCollisions(const nlohmann::json& j, const std::vector<std::pair<int, std::string>>& names,
                                     LoadContext& ctx) {
  if (!j.is_object()) ctx.Fail(R"(an object of layer lists such as {"Player": ["Prop"]})", j);
  // Starts with no pairs, so an empty object means that nothing collides, while a missing
  // "collisions" key keeps the default where everything does.
  LayerCollisionMatrix matrix = LayerCollisionMatrix::NoneCollide();
  for (const auto& [key, list] : j.items()) {
    auto scope = ctx.Key(key);
    int keyLayer = -1;
    // JSON keys are always strings, so a key of digits alone, such as "12", is read as an index
    // and not looked up as a name.
    if (!key.empty() && key.find_first_not_of("0123456789") == std::string::npos) {
      keyLayer = ParseLayerKey(key, ctx);
    } else {
      keyLayer = ResolveLayer(nlohmann::json(key), names, ctx);
    }
    if (!list.is_array()) ctx.Fail("an array of the layers that it collides with", list);
    for (std::size_t i = 0; i < list.size(); ++i) {
      auto item = ctx.Index(i);
      matrix.Set(keyLayer, ResolveLayer(list[i], names, ctx), true);
    }
  }
  return matrix;
}

}  // namespace

PhysicsSettings PhysicsSettings::Parse(const nlohmann::json& document, LoadContext& ctx) {
  if (!document.is_object()) ctx.Fail(R"(an object with "layers" and "collisions")", document);
  for (const auto& [key, value] : document.items()) {
    if (key == "layers" || key == "collisions") continue;
    auto scope = ctx.Key(key);
    ctx.Fail("only the keys layers and collisions, found unknown key '" + key + "'");
  }
  PhysicsSettings settings;
  // Looked up by key rather than in the loop above, because the items come in key order, with
  // collisions ahead of layers.
  if (auto it = document.find("layers"); it != document.end()) {
    auto scope = ctx.Key("layers");
    settings.layerNames = ParseLayerNames(*it, ctx);
  }
  if (auto it = document.find("collisions"); it != document.end()) {
    auto scope = ctx.Key("collisions");
    settings.collisions = ParseCollisions(*it, settings.layerNames, ctx);
  }
  return settings;
}

void PhysicsSettings::ApplyLayerNames() const {
  for (const auto& [layer, name] : layerNames) Layers::SetName(layer, name);
}

}  // namespace engine
