// The save manager over a save type and a profile type: one save object and named profile
// objects, each loaded lazily from its file and written back on request. All state is
// static per pair of types; the game binds it as GameSaver. A failed write is logged and
// leaves the in-memory record intact; the next change writes the whole record again.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "save/GameSaverBase.h"
#include "save/ISaveLoadReciever.h"
#include "save/JsonSaver.h"
#include "save/ScriptableSaveDataGeneric.h"
#include "save/TextureData.h"

namespace Quillon::GameSaver {

// PNG files of the save directory, never scrambled.
bool WriteTexturePng(const TextureData& texture, const std::filesystem::path& path);
std::optional<TextureData> ReadTexturePng(const std::filesystem::path& path);

template <class TSave, class TProfile>
class GameSaverGeneric : public GameSaverBase {
 public:
  // Events
  static inline engine::Event<> OnBeforeSavingSave;
  static inline engine::Event<> OnSavedSave;  // only after a write that reached the disk
  static inline engine::Event<> OnBeforeLoadSave;
  static inline engine::Event<> OnLoadedSave;
  static inline engine::Event<const std::string&> OnBeforeLoadProfile;
  static inline engine::Event<const std::string&> OnLoadedProfile;
  static inline engine::Event<const std::string&> OnBeforeSavingProfile;
  static inline engine::Event<const std::string&> OnSavedProfile;

  // The live record, loaded (or created and written) on first use.
  static TSave& Save() {
    Subscribe();
    if (!s_save) LoadSaveFromFile();
    return *s_save;
  }

  // Changes asked for while one is alive are written once, when the outermost ends, so a
  // change made of several values (a purchase: the charge and the level it buys) reaches
  // the disk whole or not at all.
  class WriteBatch {
   public:
    WriteBatch() { ++s_batchDepth; }
    ~WriteBatch() {
      if (--s_batchDepth == 0 && std::exchange(s_batchPending, false)) SaveChanged();
    }
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
  };

  // Writes the whole record now, or at the end of the open WriteBatch; false when the
  // write failed (logged, progress kept).
  static bool SaveChanged() {
    Subscribe();
    if (s_batchDepth > 0) {
      s_batchPending = true;
      return true;
    }
    OnBeforeSavingSave.Raise();
    if (!SaveToDisc()) return false;
    OnSavedSave.Raise();
    return true;
  }

  // The profile under name, loaded or created on first request; none after the saves
  // were deleted, until the name is saved again.
  static TProfile* GetProfile(const std::string& name) { return LoadProfileFromFile(name); }
  static bool SaveProfile(const std::string& name) {
    Subscribe();
    OnBeforeSavingProfile.Raise(name);
    if (!SaveProfileToDisc(name)) return false;
    OnSavedProfile.Raise(name);
    return true;
  }

  static bool SaveTexture(const TextureData& texture, const std::string& name) {
    const auto dir = Settings().SavesFullDirectory();
    if (!JsonSaver::CheckOrCreateDirectory(dir)) return false;
    return WriteTexturePng(texture, dir / (name + ".png"));
  }
  static std::optional<TextureData> LoadTexture(const std::string& name) {
    return ReadTexturePng(Settings().SavesFullDirectory() / (name + ".png"));
  }

  // Drops the live record and profiles, as if the program started again; the next access
  // reads the files. For tools and tests.
  static void Unload() {
    s_save.reset();
    s_profiles.clear();
  }

 private:
  // The files under the key of the settings as they stand now (a test or tool may change
  // the build kind between two writes).
  static JsonSaver Files() { return JsonSaver(GetEncryptionKeyWithCurrentSettings()); }

  static void Subscribe() {
    if (s_subscribed) return;
    s_subscribed = true;
    OnSavesDeleted().Subscribe([] { SavesDeleted(); });
  }

  static void LoadSaveFromFile() {
    OnBeforeLoadSave.Raise();
    if (!SaveOverrideHolder()) JsonSaver::RemoveUnfinishedWrites(Settings().SavesFullDirectory());
    LoadSaveFromDisc();
    if (!s_save) {
      s_save = std::make_unique<TSave>();
      SaveToDisc();
    }
    OnLoadedSave.Raise();
  }

  static void LoadSaveFromDisc() {
    s_save.reset();
    if (auto* holder = SaveOverrideHolder()) {
      s_save = std::make_unique<TSave>(holder->SaveObject());
    } else {
      const GameSaverSettings& settings = Settings();
      if (auto loaded = Files().template LoadJson<TSave>(settings.SavesFullDirectory(), settings.SaveName()))
        s_save = std::make_unique<TSave>(std::move(*loaded));
    }
    if (s_save) AfterDeserialize(*s_save);
  }

  static bool SaveToDisc() {
    if (!s_save) return WriteEmptyDocument(Settings().SaveName());
    BeforeSerialize(*s_save);
    if (auto* holder = SaveOverrideHolder()) {
      holder->SetSaveObject(*s_save);
      holder->SetDirty();
      return true;
    }
    const GameSaverSettings& settings = Settings();
    return Files().SaveToJson(*s_save, settings.SavesFullDirectory(), settings.SaveName());
  }

  static TProfile* LoadProfileFromFile(const std::string& name) {
    Subscribe();
    if (auto it = s_profiles.find(name); it != s_profiles.end()) return it->second.get();
    OnBeforeLoadProfile.Raise(name);
    if (!LoadProfileFromDisc(name)) {
      s_profiles[name] = std::make_unique<TProfile>();
      SaveProfileToDisc(name);
    }
    OnLoadedProfile.Raise(name);
    return s_profiles[name].get();
  }

  static TProfile* LoadProfileFromDisc(const std::string& name) {
    std::unique_ptr<TProfile> profile;
    if (auto* holder = ProfileOverrideHolder(name)) {
      profile = std::make_unique<TProfile>(holder->SaveObject());
    } else {
      if (auto loaded = Files().template LoadJson<TProfile>(Settings().SavesFullDirectory(), GetProfileFileName(name)))
        profile = std::make_unique<TProfile>(std::move(*loaded));
    }
    if (profile) AfterDeserialize(*profile);
    auto& slot = s_profiles[name];
    slot = std::move(profile);
    return slot.get();
  }

  static bool SaveProfileToDisc(const std::string& name) {
    const auto it = s_profiles.find(name);
    if (it == s_profiles.end()) throw std::out_of_range("SaveProfileToDisc: no profile loaded under this name");
    TProfile* profile = it->second.get();
    if (!profile) return WriteEmptyDocument(GetProfileFileName(name));
    BeforeSerialize(*profile);
    if (auto* holder = ProfileOverrideHolder(name)) {
      holder->SetSaveObject(*profile);
      holder->SetDirty();
      return true;
    }
    return Files().SaveToJson(*profile, Settings().SavesFullDirectory(), GetProfileFileName(name));
  }

  // After the saves were deleted a missing record is written as "null", which no later
  // read accepts, so the next access starts a fresh record.
  static bool WriteEmptyDocument(const std::string& fileName) {
    if (SaveOverrideHolder()) return true;
    return Files().SaveDocument(nullptr, Settings().SavesFullDirectory(), fileName);
  }

  static void SavesDeleted() {
    s_save.reset();
    std::vector<std::string> names;
    for (const auto& [name, profile] : s_profiles) names.push_back(name);
    for (const auto& name : names) {
      s_profiles[name].reset();
      SaveProfile(name);
    }
    SaveChanged();
  }

  static ScriptableSaveDataGeneric<TSave>* SaveOverrideHolder() {
    if (!IsEditor()) return nullptr;
    return dynamic_cast<ScriptableSaveDataGeneric<TSave>*>(Settings().SaveOverride());
  }
  static ScriptableSaveDataGeneric<TProfile>* ProfileOverrideHolder(const std::string& name) {
    if (!IsEditor()) return nullptr;
    for (const auto& o : Settings().ProfileOverrides()) {
      if (o.Name != name) continue;
      if (auto* holder = dynamic_cast<ScriptableSaveDataGeneric<TProfile>*>(o.Profile.Get())) return holder;
    }
    return nullptr;
  }

  template <class T>
  static void BeforeSerialize(T& object) {
    if constexpr (std::is_base_of_v<ISaveLoadReciever, T>) object.OnBeforeSerialize();
  }
  template <class T>
  static void AfterDeserialize(T& object) {
    if constexpr (std::is_base_of_v<ISaveLoadReciever, T>) object.OnAfterDeserialize();
  }

  static inline std::unique_ptr<TSave> s_save;
  static inline std::map<std::string, std::unique_ptr<TProfile>> s_profiles;
  static inline bool s_subscribed = false;
  static inline int s_batchDepth = 0;
  static inline bool s_batchPending = false;
};

}  // namespace Quillon::GameSaver
