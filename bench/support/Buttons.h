// The benchmarks start their level as a player does, by the start window's button: found
// by name among the buttons of the running scenes.
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace bench {

inline engine::GameObject* FindButtonObject(const std::string& name) {
  for (engine::ui::Button* b : engine::FindObjectsByType<engine::ui::Button>())
    if (b->GetGameObject().Name() == name) return &b->GetGameObject();
  return nullptr;
}

}  // namespace bench
