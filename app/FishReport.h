// The fish part of the `gale sim` report: how many fish swim in the loaded fish zones, how
// many of theirs were caught, how many flee right now, and the same counts per kind (the
// name of each zone's fish template). Filled by GameReport.
#pragma once

#include <nlohmann/json.hpp>

namespace app {

class FishReport {
 public:
  // Adds "fish": {"alive", "caught", "scared_now", "by_kind": {kind: {"alive", "caught"}}}.
  static void Fill(nlohmann::json& report);
};

}  // namespace app
