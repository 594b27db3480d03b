/*
 * Ties the settings' fields to their serialized names, guards the names set from code and builds
 * the save paths. Each setter checks before it assigns, so a refused name leaves the old value in
 * place. Paths are put together on each call, so a changed folder or name counts from the next
 * use.
 */
#include "save/GameSaverSettings.h"

#include <stdexcept>

#include "engine/platform/DataDirectory.h"

namespace Quillon::GameSaver {

void GameSaverSettings::Describe(engine::TypeInfo<GameSaverSettings>& t) {
  t.Field("_saveName", &GameSaverSettings::_saveName);
  t.Field("_profilePrefix", &GameSaverSettings::_profilePrefix);
  t.Field("_defaultProfileName", &GameSaverSettings::_defaultProfileName);
  t.Field("_savesRelativeDirectory", &GameSaverSettings::_savesRelativeDirectory);
  t.Field("_saveOverride", &GameSaverSettings::_saveOverride);
  t.Field("_profileOverrides", &GameSaverSettings::_profileOverrides);
  t.Field("_encryptInDevBuilds", &GameSaverSettings::_encryptInDevBuilds);
  t.Field("_encryptInRelease", &GameSaverSettings::_encryptInRelease);
  t.Field("_encryptionKey", &GameSaverSettings::_encryptionKey);
}

void GameSaverSettings::SetSaveName(std::string name) {
  if (const std::string problem = FileNameProblem(name, false); !problem.empty())
    throw std::invalid_argument("GameSaverSettings::SetSaveName: expected " + problem);
  _saveName = std::move(name);
}

void GameSaverSettings::SetSavesRelativeDirectory(std::string dir) {
  if (const std::string problem = FolderProblem(dir); !problem.empty())
    throw std::invalid_argument("GameSaverSettings::SetSavesRelativeDirectory: expected " + problem);
  _savesRelativeDirectory = std::move(dir);
}

std::filesystem::path GameSaverSettings::SavesFullDirectory() const {
  return engine::DataDirectory::Path() / SavesRelativeDirectory();
}

// With the default values this is <data dir>/Prog/SData.json. JsonSaver::FilePath adds the same
// ".json", so the two must change together.
std::filesystem::path GameSaverSettings::SavePath() const { return SavesFullDirectory() / (_saveName + ".json"); }

const GameSaverSettings& GameSaverSettings::DefaultSettings() {
  // Built once, on first call, and alive until the program ends, so callers may hold the
  // reference.
  static const GameSaverSettings defaults;
  return defaults;
}

}  // namespace Quillon::GameSaver

GALE_REGISTER_TYPE(Quillon::GameSaver::GameSaverSettings);
