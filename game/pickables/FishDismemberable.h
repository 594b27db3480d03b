// Marks a fish that the beach cuts into parts. It has no behaviour of its own: the beach
// looks for it on the fish it unloads.
#pragma once

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

class FishDismemberable : public engine::Component {
 public:
  static void Describe(engine::TypeInfo<FishDismemberable>& t) { t.Base<engine::Component>(); }
};
