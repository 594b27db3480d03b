// Scrolls a row of items (sprites or models laid end to end) along their local z forever:
// each item that passes the end of the loop jumps back by the loop's length. Authored on
// backdrop objects in scenes; works on its own every frame.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/TypeRegistry.h"

class SpriteTreadmill : public engine::Component {
 public:
  float speed = 1.0f;        // m/s along local +z; 0 stands still
  float lengthItem = 1.0f;   // m, one item's length along z, > 0
  float lengthTotal = 1.0f;  // m, the whole loop along z (items × lengthItem for no gap), > 0
  std::vector<engine::Ref<engine::Transform>> trs;  // the items, laid out back to back

  void Update() override;

  static void Describe(engine::TypeInfo<SpriteTreadmill>& t) {
    t.Base<engine::Component>();
    t.Field("speed", &SpriteTreadmill::speed);
    t.Field("lengthItem", &SpriteTreadmill::lengthItem, engine::NotNegative());
    t.Field("lengthTotal", &SpriteTreadmill::lengthTotal, engine::NotNegative());
    t.Field("trs", &SpriteTreadmill::trs);
  }
};
