// The kinds of entity the tornado can capture. Authored on every Pickable; sinks (building
// sites, the beach) and the run report pick captured objects by it.
#pragma once

#include <cstdint>
#include <string>

enum class PickableType : std::int32_t {
  Trash = 0,  // trash and gold
  Block = 1,  // building block
  Fish = 2,
  Enemy = 3,  // walking enemy unit
};

// The member's name, as reports and log lines show it.
inline std::string PickableTypeName(PickableType type) {
  switch (type) {
    case PickableType::Trash: return "Trash";
    case PickableType::Block: return "Block";
    case PickableType::Fish: return "Fish";
    case PickableType::Enemy: return "Enemy";
  }
  return std::to_string(static_cast<std::int32_t>(type));
}
