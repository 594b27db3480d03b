// The villagers' and the beach's part of the `gale sim` report: how many villagers are in
// each step of their round, what they have delivered and their longest trip, and the fish
// lying on or flying to the beaches. GameReport::Fill calls it.
#pragma once

#include <nlohmann/json.hpp>

namespace app {

// Adds "villagers" and "beach".
void FillUnitsReport(nlohmann::json& report);

}  // namespace app
