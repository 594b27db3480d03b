/*
 * Finds its pile once at the start and passes the authored pieces to AcceptGold in list order. The
 * pile's Awake must have run before, since it creates the stacks.
 */
#include "game/zones/GoldPileFiller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/pickables/Gold.h"
#include "game/zones/GoldPile.h"

GALE_REGISTER_TYPE(GoldPileFiller);

void GoldPileFiller::Describe(engine::TypeInfo<GoldPileFiller>& t) {
  t.Base<engine::Component>();
  t.Field("_pile", &GoldPileFiller::_pile);
  t.Field("_pieces", &GoldPileFiller::_pieces);
  t.Field("_profits", &GoldPileFiller::_profits, engine::NotNegative());
}

void GoldPileFiller::Start() {
  if (IsNull(_pile)) _pile = GetComponent<GoldPile>();
  if (IsNull(_pile)) {
    engine::Log::Error("GoldPileFiller on '{}' finds no GoldPile: set _pile or put it next to the pile",
                       GetGameObject().Name());
    return;
  }
  for (std::size_t i = 0; i < _pieces.size(); ++i) {
    Gold* gold = _pieces[i].Get();
    if (gold == nullptr) {
      engine::Log::Warning("GoldPileFiller on '{}': piece {} is missing; remove the entry or set it",
                           GetGameObject().Name(), i);
      continue;
    }
    // Set before the hand-over, because the pile adds this value to its total on landing. With
    // three pieces and profits 5 and 8, the third keeps its own.
    if (i < _profits.size()) gold->profit = _profits[i];
    _pile->AcceptGold(*gold);
  }
}
