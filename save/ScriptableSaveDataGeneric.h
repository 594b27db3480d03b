// A configuration asset holding one save or profile object of type T, which the save
// manager uses instead of the file while the game runs in the editor.
#pragma once

#include "save/ScriptableSaveDataBase.h"

namespace Quillon::GameSaver {

template <class T>
class ScriptableSaveDataGeneric : public ScriptableSaveDataBase {
 public:
  const T& SaveObject() const { return _saveObject; }
  T& SaveObject() { return _saveObject; }
  void SetSaveObject(T value) { _saveObject = std::move(value); }

  T _saveObject{};
};

}  // namespace Quillon::GameSaver
