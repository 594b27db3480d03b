// The profile type the game binds its save manager to. The game keeps nothing in
// profiles, so the record is empty; it exists because the manager is generic over it.
#pragma once

#include <nlohmann/json.hpp>

class BaseProfile {
 public:
  friend bool operator==(const BaseProfile&, const BaseProfile&) = default;
};

void to_json(nlohmann::ordered_json& j, const BaseProfile& profile);
void from_json(const nlohmann::ordered_json& j, BaseProfile& profile);
