// One headless run of the game: sets up the data directory, the log and the random seed,
// loads the start scene of the build list (or a given scene) and steps fixed frames.
// Used by `gale sim` and `gale play` (until the window exists).
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

struct HeadlessOptions {
  long long frames = 600;
  std::optional<std::string> scene;
  std::optional<std::string> dataDir;
  std::optional<std::string> assetsDir;
  unsigned seed = 1;
};

// Throws UsageError for a bad scene or a missing file; returns the run report.
nlohmann::json RunHeadless(const HeadlessOptions& options);

}  // namespace app
