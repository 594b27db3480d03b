/*
 * Registers the resource type and reports a failure at _id when a loaded asset leaves it empty.
 */
#include "game/economy/GameResourceData.h"

#include <nlohmann/json.hpp>

GALE_REGISTER_TYPE(GameResourceData);

void GameResourceData::OnLoaded(engine::LoadContext& ctx) {
  if (!_id.empty()) return;
  auto scope = ctx.Key("_id");
  ctx.Fail("the key its values are stored under, such as \"Gold\"", _id);
}
