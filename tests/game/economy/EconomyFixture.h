// Test fixture for the economy: on one object kept across loads, as the start scene makes
// it, a level manager, a player resources manager with "Gold" as the default resource and
// an upgrade system over price lists the test gives.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "game/economy/GameResourceData.h"
#include "game/economy/PlayerResourcesManager.h"
#include "game/economy/UpgradeSystem.h"
#include "tests/game/progression/ProgressFixture.h"

namespace economy_test {

using Tarvell::Upgrade::UpgradeKeys;

class EconomyTest : public progress_test::ProgressTest {
 protected:
  EconomyTest() {
    gold._id = "Gold";
    saves = GameSaver::OnSavedSave.Subscribe([this] { ++savesWritten; });
  }
  ~EconomyTest() override { GameSaver::OnSavedSave.Remove(saves); }

  // The services wake on an inactive object first, so fields are set before Awake.
  PlayerResourcesManager& Resources() {
    if (resources_ != nullptr) return *resources_;
    engine::GameObject& go = engine::GameObject::Create("Game");
    engine::DontDestroyOnLoad(go);
    go.SetActive(false);
    levels_ = &go.AddComponent<LevelManager>();
    resources_ = &go.AddComponent<PlayerResourcesManager>();
    resources_->defaultResource = &gold;
    resources_->levelManager = levels_;
    go.SetActive(true);
    return *resources_;
  }
  LevelManager& Levels() {
    Resources();
    return *levels_;
  }
  Tarvell::Upgrade::UpgradeSystem& Upgrades(std::vector<std::pair<UpgradeKeys, std::vector<int>>> prices) {
    config.Prices.clear();
    for (auto& [key, list] : prices) config.Prices.push_back({key, std::move(list)});
    engine::GameObject& go = engine::GameObject::Create("Upgrades");
    go.SetActive(false);
    auto& system = go.AddComponent<Tarvell::Upgrade::UpgradeSystem>();
    system.resourcesManager = &Resources();
    system._config = &config;
    go.SetActive(true);
    return system;
  }

  GameResourceData gold;
  Tarvell::Upgrade::UpgradeSystemConfig config;
  int savesWritten = 0;

 private:
  engine::Delegate<> saves;
  LevelManager* levels_ = nullptr;
  PlayerResourcesManager* resources_ = nullptr;
};

}  // namespace economy_test
