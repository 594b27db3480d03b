// A configuration asset holding a whole SaveGame, which stands in for the save file while
// the game runs in the editor (GameSaverSettings' save override). Authored by hand or
// filled by the save manager.
#pragma once

#include "engine/scene/Codec.h"
#include "save/SaveGame.h"
#include "save/ScriptableSaveDataGeneric.h"

// In an asset the record is written in its file form.
template <>
struct engine::Codec<SaveGame> {
  static void Load(const nlohmann::json& j, SaveGame& v, LoadContext& ctx);
  static void Clone(const SaveGame& s, SaveGame& d, CloneContext&) { d = s; }
  static nlohmann::json Save(const SaveGame& v);
};

class SaveScriptable : public Quillon::GameSaver::ScriptableSaveDataGeneric<SaveGame> {
 public:
  static void Describe(engine::TypeInfo<SaveScriptable>& t) { t.Field("_saveObject", &SaveScriptable::_saveObject); }
};
