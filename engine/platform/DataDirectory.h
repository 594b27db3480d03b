// Where the player's data lives: the per-user data directory ($XDG_DATA_HOME/gale-island,
// else ~/.local/share/gale-island), or the directory given on the command line.
#pragma once

#include <filesystem>

namespace engine {

class DataDirectory {
 public:
  static std::filesystem::path Path();
  // An empty path goes back to the per-user default.
  static void SetOverride(const std::filesystem::path& dir);
  // Makes what was just written under the directory last: nothing more to do on a desktop's
  // file system; in the browser the in-memory files are written through to IndexedDB (a
  // write asked for while one is under way follows it).
  static void Persist();
};

}  // namespace engine
