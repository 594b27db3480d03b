// Builds scene objects from the JSON of scene and prefab files. Used by SceneManager and
// AssetDatabase; objects are built into a scene that is not live, so nothing runs until
// the whole file has loaded.
//
//   {"objects": [entry, ...]}                               a scene file
//   entry := {"id", "name", "active", "tag", "layer", "position", "rotation", "scale",
//             "components": [{"type", "id", "enabled", "fields": {...}}], "children": [entry]}
//          | {"prefab": path, "id", "name", "active", "position", "rotation", "scale",
//             "overrides": {"<id in prefab>": {fields}}, "children": [entry]}
// A component without "id" gets "<object id>/<class name>".
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Scene.h"
#include "engine/scene/LoadContext.h"

namespace engine {

class Transform;

class SceneLoader {
 public:
  // Builds every object of `doc` into `scene`. Throws LoadException; the caller destroys the
  // scene on failure.
  static void BuildScene(const nlohmann::json& doc, Scene& scene, LoadContext& ctx);
  // Builds one entry (and its children); ids are declared with `idPrefix` before them.
  static GameObject& BuildObject(const nlohmann::json& entry, Scene& scene, Transform* parent, LoadContext& ctx,
                                 const std::string& idPrefix);
};

}  // namespace engine
