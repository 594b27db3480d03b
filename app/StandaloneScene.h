// Running a level scene on its own (`gale sim --scene scenes/Level1.scene.json`): a level
// finds the long-lived services (level manager, player resources, upgrades) with its
// FinderInstaller, and they live in the start scene. The headless run calls Prepare before
// it loads the scene: it loads the start scene first so that its persistent objects are
// kept, as a game that started there has them, and its StartLoader never gets to load a
// level; a scene whose installer names services that nothing provides is refused.
#pragma once

#include <string>

namespace app {

class StandaloneScene {
 public:
  // Throws UsageException when the scene cannot run alone. A scene file that does not parse is
  // left to the load that follows, which says what is wrong with it.
  static void Prepare(const std::string& scenePath);
};

}  // namespace app
