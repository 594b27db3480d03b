// Base of configuration assets that hold a save or profile object in place of its file,
// for running in the editor. Authors create them; the save manager reads and fills them.
#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

namespace Quillon::GameSaver {

class ScriptableSaveDataBase : public engine::Asset {
 public:
  static void Describe(engine::TypeInfo<ScriptableSaveDataBase>&) {}

  // Marks the held object as changed for the editor; nothing to do in a built game.
  void SetDirty() { dirty_ = true; }
  bool IsDirty() const { return dirty_; }

 private:
  bool dirty_ = false;
};

}  // namespace Quillon::GameSaver
