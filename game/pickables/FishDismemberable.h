// A marker authored on the fish templates. It has no behaviour and nothing looks for it:
// the beach cuts every fish it unloads into parts, marked or not.
#pragma once

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

class FishDismemberable : public engine::Component {
 public:
  static void Describe(engine::TypeInfo<FishDismemberable>& t) { t.Base<engine::Component>(); }
};
