// The tutorials part of the `gale sim` report: the ids the save records as completed, and
// the tutorial running now with its caption. Filled by GameReport.
#pragma once

#include <nlohmann/json.hpp>

namespace app {

class TutorialsReport {
 public:
  // Adds "tutorials": {"completed": [ids], "running": {"id", "caption"} or null}.
  static void Fill(nlohmann::json& report);
};

}  // namespace app
