// Implemented by save and profile objects that want to prepare themselves before each
// write and rebuild derived state after each read; the save manager calls it.
#pragma once

namespace Quillon::GameSaver {

class ISaveLoadReciever {
 public:
  virtual ~ISaveLoadReciever() = default;
  virtual void OnBeforeSerialize() = 0;
  virtual void OnAfterDeserialize() = 0;
};

}  // namespace Quillon::GameSaver
