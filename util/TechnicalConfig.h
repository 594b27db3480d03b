// Configuration asset with the physics-layer settings that pickables and fish share.
// Authored in assets/config/TechnicalConfig.asset.json; read by the fish zone, fish and
// pickables.
#pragma once

#include "engine/core/Layers.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

class TechnicalConfig : public engine::Asset {
 public:
  engine::LayerMask fishBlockingLayers{1u << 9};  // layers that block fish
  int caughtItemsLayer = 10;                       // layer of caught pickables' renderers

  static void Describe(engine::TypeInfo<TechnicalConfig>& t) {
    t.Field("fishBlockingLayers", &TechnicalConfig::fishBlockingLayers);
    t.Field("caughtItemsLayer", &TechnicalConfig::caughtItemsLayer);
  }
};
