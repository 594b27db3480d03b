// Shared state of every save manager: the cached settings, the build kind that decides
// scrambling, and deleting every file of the save directory. Static; the generic manager
// (GameSaverGeneric) derives from it and tools call DeleteAllSaves().
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "save/GameSaverSettings.h"

namespace Quillon::GameSaver {

class GameSaverBase {
 public:
  // The "GameSaverSettings" asset, or the constructor defaults when there is none.
  static const GameSaverSettings& Settings() { return GetSettings(); }
  static const GameSaverSettings& GetSettings();

  static std::string GetProfileFileName(const std::string& profileName);

  // Deletes each file directly inside the save directory (subdirectories stay).
  static void DeleteSaves();
  // DeleteSaves(), then raises OnSavesDeleted so every manager writes fresh files.
  static void DeleteAllSaves();

  static engine::Event<>& OnSavesDeleted();

  // Debug builds (and builds defining GALE_DEVELOPMENT_BUILD) are development builds.
  static bool IsDevelopmentBuild();
  // The editor's overrides apply only while this is set (the authoring tools set it).
  static bool IsEditor();
  static void SetEditor(bool editor);

  // Key of the current build kind and settings; 0 when files are plain.
  static std::int32_t GetEncryptionKeyWithCurrentSettings();

  // Test and tool hooks: pretend another build kind (none: the real one), forget the
  // cached settings so the next access loads them again.
  static void SetDevelopmentBuildOverride(std::optional<bool> development);
  static void ForgetSettings();
};

}  // namespace Quillon::GameSaver
