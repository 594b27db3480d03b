// Victory condition met when every listed objective (building sites, trash zones, other
// completables) has completed. Authored in VictoryListener's condition list; objectives
// that completed before listening started count only if they complete again.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/objectives/VictoryConditionBase.h"

class VictoryConditionCompleteAll : public VictoryConditionBase {
 public:
  // An entry that is not a completable reads as missing and is dropped like a destroyed one;
  // an objective listed twice counts once. The first StartListen warns once when the list
  // names no live objective (the condition could never complete) or repeats one.
  std::vector<engine::Ref<ICompletable>> subobjectives;

  void StartListen() override;
  void StopListen() override;
  void SubObjectiveComplete(engine::Ref<ICompletable> objective);

  static void Describe(engine::TypeInfo<VictoryConditionCompleteAll>& t) {
    t.Base<VictoryConditionBase>();
    t.Field("subobjectives", &VictoryConditionCompleteAll::subobjectives);
  }

 private:
  // In subscription order, so stopping can undo it from the last to the first.
  std::vector<std::pair<engine::Ref<ICompletable>, Callback>> _listeners;

  void DropMissing();
  std::string HolderName() const;

  bool checked_ = false;
};
