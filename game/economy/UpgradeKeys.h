// The tornado's three upgrades. The level of each is a persistent player resource stored
// under the member's name ("Force", "Capacity", "Income"); UpgradeSystem, the tornado
// statistics, upgrade buttons and locked zones name upgrades by this key.
#pragma once

#include <cstdint>
#include <string>

namespace Tarvell::Upgrade {

enum class UpgradeKeys : std::int32_t {
  Invalid = -1,
  Force = 0,     // tornado power
  Capacity = 1,  // how many pickables the tornado holds
  Income = 2,    // multiplier of gold payouts
};

// The member's name, which is also the resource key of the upgrade's level.
inline std::string UpgradeKeyName(UpgradeKeys key) {
  switch (key) {
    case UpgradeKeys::Invalid: return "Invalid";
    case UpgradeKeys::Force: return "Force";
    case UpgradeKeys::Capacity: return "Capacity";
    case UpgradeKeys::Income: return "Income";
  }
  return std::to_string(static_cast<std::int32_t>(key));
}

}  // namespace Tarvell::Upgrade
