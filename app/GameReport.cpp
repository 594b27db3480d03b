/*
 * Collects the game's state for a run's report. Track attaches a callback to each objective it
 * finds, once at construction and again after every scene load; Sample remembers a win, and Fill
 * writes it all out. The callbacks hold only weak pointers, so they do nothing once the report is
 * gone.
 */
#include "GameReport.h"

#include <algorithm>

#include "FishReport.h"
#include "TutorialsReport.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/economy/UpgradeSystem.h"
#include "game/objectives/ICompletable.h"
#include "game/objectives/VictoryListener.h"
#include "ui/windows/WindowsController.h"
#include "BlocksReport.h"
#include "UnitsReport.h"

namespace app {

GameReport::GameReport(engine::Engine& engine) : engine_(engine) {
  Track();
  std::weak_ptr<bool> alive = alive_;
  loaded_ = engine_.Service<engine::SceneManager>().sceneLoaded.Subscribe([this, alive](engine::Scene&) {
    if (!alive.expired()) Track();
  });
}

GameReport::~GameReport() {
  if (auto* scenes = engine_.FindService<engine::SceneManager>()) scenes->sceneLoaded.Remove(loaded_);
}

void GameReport::Track() {
  // Drops objectives whose component has been destroyed, such as those of a scene that was
  // replaced.
  std::erase_if(objectives_, [](const Objective& o) { return engine::IsNull(o.component); });
  // ICompletable is an interface, so all components are fetched and each is tested by a cast.
  for (engine::Component* component : engine::FindObjectsByType<engine::Component>(true)) {
    auto* completable = dynamic_cast<ICompletable*>(component);
    if (completable == nullptr) continue;
    // Objectives that survive a scene load are found again here and must not get a second
    // callback.
    const bool known = std::any_of(objectives_.begin(), objectives_.end(),
                                   [&](const Objective& o) { return o.component.Get() == component; });
    if (known) continue;
    Objective objective{engine::Ref<engine::Component>(component), component->GetGameObject().Name(),
                        std::make_shared<bool>(false)};
    std::weak_ptr<bool> flag = objective.completed;
    // Adds to the callbacks already set instead of replacing them, so the game's own reactions
    // still run.
    completable->SetOnComplete(completable->OnComplete() + ICompletable::Callback::Lambda([flag] {
      if (auto completed = flag.lock()) *completed = true;
    }));
    objectives_.push_back(std::move(objective));
  }
}

// won_ is set and never cleared, so a win stays on record after its scene is gone.
void GameReport::Sample() {
  for (const VictoryListener* listener : engine::FindObjectsByType<VictoryListener>(true))
    if (listener->WinWindowOpenings() > 0) won_ = true;
}

void GameReport::Fill(nlohmann::json& report) {
  using ToolsAndMechanics::UserInterfaceManager::WindowsController;
  // Picks up a win from the last frame stepped.
  Sample();
  const WindowsController* windows = WindowsController::Instance();
  report["window"] = windows != nullptr ? windows->CurrentWindowId() : "";
  report["won"] = won_;
  nlohmann::json objectives = nlohmann::json::array();
  for (const Objective& o : objectives_) {
    // A component may have been destroyed since the last Track.
    if (engine::IsNull(o.component)) continue;
    nlohmann::json entry{{"name", o.name}, {"completed", *o.completed}};
    BlocksReport::AddTo(entry, *o.component);
    objectives.push_back(std::move(entry));
  }
  report["objectives"] = objectives;
  FillUpgrades(report);
  FillUnitsReport(report);
  FishReport::Fill(report);
  TutorialsReport::Fill(report);
}

void GameReport::FillUpgrades(nlohmann::json& report) {
  using Tarvell::Upgrade::UpgradeKeys;
  const auto* upgrades = engine::FindFirstObjectByType<Tarvell::Upgrade::UpgradeSystem>(true);
  if (upgrades == nullptr) return;
  nlohmann::json levels = nlohmann::json::object();
  for (UpgradeKeys key : {UpgradeKeys::Force, UpgradeKeys::Capacity, UpgradeKeys::Income})
    levels[Tarvell::Upgrade::UpgradeKeyName(key)] = upgrades->GetUpgradeLvl(key);
  report["upgrades"] = levels;
}

}  // namespace app
