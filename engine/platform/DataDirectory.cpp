/*
 * Picks the data directory afresh on each call: the override first, then the environment, then a
 * folder under the working directory.
 */
#include "engine/platform/DataDirectory.h"

#include <cstdlib>

namespace engine {
namespace {
std::filesystem::path& Override() {
  static std::filesystem::path dir;
  return dir;
}
}  // namespace

std::filesystem::path DataDirectory::Path() {
  if (!Override().empty()) return Override();
  // A variable that is set but empty counts as unset; otherwise the path would become relative.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
    return std::filesystem::path(xdg) / "gale-island";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::filesystem::path(home) / ".local" / "share" / "gale-island";
  return std::filesystem::current_path() / "gale-island-data";
}

void DataDirectory::SetOverride(const std::filesystem::path& dir) { Override() = dir; }

}  // namespace engine
