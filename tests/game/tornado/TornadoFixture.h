// Test fixture for the tornado statistics: the economy fixture's services, an upgrade
// system whose levels reach 5, and a tornado object carrying HurricaneStats over a config
// whose entries are easy to tell apart.
#pragma once

#include "game/tornado/HurricaneStats.h"
#include "tests/game/economy/EconomyFixture.h"

namespace tornado_test {

using Tarvell::Upgrade::UpgradeKeys;

class TornadoTest : public economy_test::EconomyTest {
 protected:
  TornadoTest() {
    stats.BlocksPerSecond = {1.0f, 1.5f, 2.0f};
    stats.Capacity = {10, 20, 30};
    stats.CatchRadius = {2.0f, 3.0f, 4.0f};
    stats.IncomeMultiplier = {1.0f, 1.25f, 1.5f};
    stats.PickableHeight = {0.5f, 4.0f};
    stats.PickableRadialDist = {0.25f, 1.5f};
  }

  Tarvell::Upgrade::UpgradeSystem& System() {
    if (system_ == nullptr)
      system_ = &Upgrades({{UpgradeKeys::Force, {1, 1, 1, 1, 1}},
                           {UpgradeKeys::Capacity, {1, 1, 1, 1, 1}},
                           {UpgradeKeys::Income, {1, 1, 1, 1, 1}}});
    return *system_;
  }
  // The tornado object, inactive until the test has added what it needs.
  engine::GameObject& Tornado() {
    if (tornado_ != nullptr) return *tornado_;
    tornado_ = &engine::GameObject::Create("Tornado");
    tornado_->SetActive(false);
    HurricaneStats& s = tornado_->AddComponent<HurricaneStats>();
    s._config = &stats;
    s._upgradeSystem = &System();
    return *tornado_;
  }
  HurricaneStats& Stats() { return *Tornado().GetComponent<HurricaneStats>(); }

  HurricaneStatsConfig stats;

 private:
  Tarvell::Upgrade::UpgradeSystem* system_ = nullptr;
  engine::GameObject* tornado_ = nullptr;
};

}  // namespace tornado_test
