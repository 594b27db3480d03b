// The project's physics set-up as authored in assets/config/Physics.json: layer names and
// the layer collision matrix. The PhysicsWorld reads it when it starts; Parse refuses a
// bad file whole with a LoadException that names the file and the JSON path.
//
//   {
//     "layers": {"0": "Default", "8": "Player", "11": "Prop"},
//     "collisions": {"Player": ["Prop", "Zone"], "Unit": ["Unit", 12]}
//   }
//
// Without "collisions" every layer collides with every layer. With it, only the listed
// pairs collide (each entry works both ways). Layers are named by name or by index 0–31.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/physics/LayerCollisionMatrix.h"

namespace engine {

class LoadContext;

struct PhysicsSettings {
  static constexpr const char* kPath = "config/Physics.json";

  std::vector<std::pair<int, std::string>> layerNames;
  LayerCollisionMatrix collisions = LayerCollisionMatrix::AllCollide();

  // Throws LoadException (file, JSON path, expected, found).
  static PhysicsSettings Parse(const nlohmann::json& document, LoadContext& ctx);
  // Gives the layer names to engine::Layers.
  void ApplyLayerNames() const;
};

}  // namespace engine
