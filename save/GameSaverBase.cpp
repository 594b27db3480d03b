/*
 * Decides which settings the save managers run under and derives from them the scrambling key, the
 * profile file names and the directory to empty. Settings are looked up on demand, and either
 * result, an asset or none, is remembered in file-level state until ForgetSettings clears it. The
 * build kind, real or overridden, picks which of two flags turns scrambling on. DeleteAllSaves
 * removes the files before it raises its event, because the managers answer that event by writing
 * new ones.
 */
#include "save/GameSaverBase.h"

#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetDatabase.h"

namespace Quillon::GameSaver {

namespace {

engine::Ref<GameSaverSettings> s_cached;
// Set when the lookup found no asset, so later calls return the defaults without asking the
// database again.
bool s_cachedDefaults = false;
std::optional<bool> s_developmentOverride;
bool s_editor = false;

}  // namespace

const GameSaverSettings& GameSaverBase::GetSettings() {
  if (GameSaverSettings* cached = s_cached.Get()) return *cached;
  if (s_cachedDefaults) return GameSaverSettings::DefaultSettings();
  // Without a running engine there are no assets to ask; try again once there is one.
  if (!engine::Engine::Exists()) return GameSaverSettings::DefaultSettings();
  auto* loaded = engine::Engine::Get().Service<engine::AssetDatabase>().LoadByName<GameSaverSettings>("GameSaverSettings");
  if (!loaded) {
    s_cachedDefaults = true;
    return GameSaverSettings::DefaultSettings();
  }
  s_cached = engine::Ref<GameSaverSettings>(loaded);
  return *loaded;
}

std::string GameSaverBase::GetProfileFileName(const std::string& profileName) {
  return GetSettings().ProfilePrefix() + profileName;
}

void GameSaverBase::DeleteSaves() {
  const auto dir = GetSettings().SavesFullDirectory();
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    // is_regular_file follows links, so a dangling link passes only the second test; remove then
    // deletes the link, not its target.
    if (!entry.is_regular_file(ec) && !entry.is_symlink(ec)) continue;
    std::error_code removeError;
    std::filesystem::remove(entry.path(), removeError);
    if (removeError)
      engine::Log::Error("Could not delete the save file {}: {}. Delete it by hand.", entry.path().string(),
                         removeError.message());
  }
}

void GameSaverBase::DeleteAllSaves() {
  DeleteSaves();
  OnSavesDeleted().Raise();
}

engine::Event<>& GameSaverBase::OnSavesDeleted() {
  static engine::Event<> event;
  return event;
}

bool GameSaverBase::IsDevelopmentBuild() {
  if (s_developmentOverride) return *s_developmentOverride;
#if defined(GALE_DEVELOPMENT_BUILD) || !defined(NDEBUG)
  return true;
#else
  return false;
#endif
}

bool GameSaverBase::IsEditor() { return s_editor; }
void GameSaverBase::SetEditor(bool editor) { s_editor = editor; }

std::int32_t GameSaverBase::GetEncryptionKeyWithCurrentSettings() {
  const GameSaverSettings& settings = GetSettings();
  const bool scramble = IsDevelopmentBuild() ? settings.EncryptInDevBuilds() : settings.EncryptInRelease();
  // JsonSaver takes 0 as plain text, so an authored key of 0 also leaves files plain.
  return scramble ? settings.EncryptionKey() : 0;
}

void GameSaverBase::SetDevelopmentBuildOverride(std::optional<bool> development) {
  s_developmentOverride = development;
}

void GameSaverBase::ForgetSettings() {
  s_cached.Reset();
  s_cachedDefaults = false;
}

}  // namespace Quillon::GameSaver
