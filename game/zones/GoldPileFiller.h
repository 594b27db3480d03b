// Puts authored gold pieces onto a gold pile before the first frame, as if villagers had
// brought them: for levels that start with gold lying on the pile (and the test level).
// Authored next to the pile with the pieces it places.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"

class Gold;
class GoldPile;

class GoldPileFiller : public engine::Component {
 public:
  engine::Ref<GoldPile> _pile;  // when unset, the GoldPile on the same object
  std::vector<engine::Ref<Gold>> _pieces;
  std::vector<int> _profits;  // gold per piece before the Income multiplier; missing entries keep the piece's own

  void Start() override;

  static void Describe(engine::TypeInfo<GoldPileFiller>& t);
};
