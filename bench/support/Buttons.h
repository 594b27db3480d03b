// The benchmarks start their level as a player does, by the start window's button: found
// by name among the buttons of the running scenes.
#pragma once

#include <chrono>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace bench {

inline engine::GameObject* FindButtonObject(const std::string& name) {
  for (engine::ui::Button* b : engine::FindObjectsByType<engine::ui::Button>())
    if (b->GetGameObject().Name() == name) return &b->GetGameObject();
  return nullptr;
}

// Steps the engine until the start window has opened, taps its button and steps until the
// window is gone. The button exists before the window has finished opening, and a tap then
// finds nothing under it, so a tap counts only once the window has closed. false when the
// level did not start within `limit` of real time.
inline bool PressStart(engine::Engine& engine, float step, std::chrono::seconds limit = std::chrono::seconds(20)) {
  const auto giveUp = std::chrono::steady_clock::now() + limit;
  bool seen = false;
  for (int frame = 0; std::chrono::steady_clock::now() < giveUp; ++frame) {
    engine.Step(step);
    engine::GameObject* start = FindButtonObject("StartGameButton");
    if (start == nullptr) {
      if (seen) return true;
      continue;
    }
    seen = true;
    if (frame % 10 == 0) engine::ui::EventSystem::Current().Click(*start);
  }
  return false;
}

}  // namespace bench
