// The game's part of the `gale sim` report: which window shows, whether the level was won,
// every objective of the loaded scenes with whether it has completed, and the upgrade
// levels. Objectives are watched from the moment their scene is loaded, so a completion
// that happens between two reports is not missed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Delegate.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

class GameReport {
 public:
  // Starts watching the scenes loaded now and every scene loaded later.
  explicit GameReport(engine::Engine& engine);
  ~GameReport();
  GameReport(const GameReport&) = delete;
  GameReport& operator=(const GameReport&) = delete;

  // Notes a win of the scenes loaded now; call before anything may replace them.
  void Sample();
  // Adds "window", "won" (a win window has opened during the run), "objectives" and
  // "upgrades" (the level of each upgrade, when an upgrade system is loaded).
  void Fill(nlohmann::json& report);

 private:
  struct Objective {
    engine::Ref<engine::Component> component;
    std::string name;
    std::shared_ptr<bool> completed;
  };
  void Track();
  static void FillUpgrades(nlohmann::json& report);

  engine::Engine& engine_;
  engine::Delegate<engine::Scene&> loaded_;
  std::vector<Objective> objectives_;
  bool won_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace app
