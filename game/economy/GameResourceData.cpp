#include "game/economy/GameResourceData.h"

#include "engine/core/Log.h"

GALE_REGISTER_TYPE(GameResourceData);

void GameResourceData::OnLoaded() {
  if (!_id.empty()) return;
  engine::Log::Warning("GameResourceData '{}' has an empty _id: its values cannot be stored; give it a key such as \"Gold\"",
                       Name());
}
