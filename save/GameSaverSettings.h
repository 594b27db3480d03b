// Settings of the save package: file names, the save directory under the data directory,
// the editor overrides and the scrambling flags and key. An authored configuration asset
// ("GameSaverSettings"), loaded by name by GameSaverBase::GetSettings().
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"
#include "save/DataDirPath.h"
#include "save/ScriptableSaveDataBase.h"

namespace Quillon::GameSaver {

class GameSaverSettings : public engine::Asset {
 public:
  class ProfileOverride {
   public:
    std::string Name;
    engine::Ref<ScriptableSaveDataBase> Profile;
    static void Describe(engine::TypeInfo<ProfileOverride>& t) {
      t.Field("Name", &ProfileOverride::Name);
      t.Field("Profile", &ProfileOverride::Profile);
    }
  };

  // Below 0x400 so that every UTF-16 unit keeps its class under the XOR: letters stay
  // letters, surrogate pairs stay pairs, and the scrambled text is still valid UTF-8.
  static constexpr std::int32_t kDefaultEncryptionKey = 0x2A7;

  static void Describe(engine::TypeInfo<GameSaverSettings>& t);

  const std::string& SaveName() const { return _saveName; }
  // Throws std::invalid_argument for a name that would leave the save folder.
  void SetSaveName(std::string name);
  const std::string& ProfilePrefix() const { return _profilePrefix; }
  const std::string& DefaultProfileName() const { return _defaultProfileName; }
  const std::string& SavesRelativeDirectory() const { return _savesRelativeDirectory; }
  // Throws std::invalid_argument for a folder that would leave the data directory.
  void SetSavesRelativeDirectory(std::string dir);
  ScriptableSaveDataBase* SaveOverride() const { return _saveOverride.Get(); }
  const std::vector<ProfileOverride>& ProfileOverrides() const { return _profileOverrides; }
  bool EncryptInDevBuilds() const { return _encryptInDevBuilds; }
  bool EncryptInRelease() const { return _encryptInRelease; }
  std::int32_t EncryptionKey() const { return _encryptionKey; }

  // <data dir>/<relative directory> and the save file in it.
  std::filesystem::path SavesFullDirectory() const;
  std::filesystem::path SavePath() const;

  // Built with the constructor values; made on first use and reused.
  static const GameSaverSettings& DefaultSettings();

  SaveFileName _saveName = "SData";
  SaveFilePrefix _profilePrefix = "Profile_";
  std::string _defaultProfileName = "Default";
  SaveFolder _savesRelativeDirectory = "Prog";
  engine::Ref<ScriptableSaveDataBase> _saveOverride;  // editor only
  std::vector<ProfileOverride> _profileOverrides;      // editor only
  bool _encryptInDevBuilds = false;
  bool _encryptInRelease = true;
  std::int32_t _encryptionKey = kDefaultEncryptionKey;  // only the low 16 bits are used
};

}  // namespace Quillon::GameSaver
