#include "game/objectives/VictoryConditionCompleteAll.h"

#include <algorithm>
#include <string>

#include "util/Exceptions.h"

GALE_REGISTER_TYPE(VictoryConditionCompleteAll);

void VictoryConditionCompleteAll::StartListen() {
  StopListen();
  for (const engine::Ref<ICompletable>& objective : std::vector(subobjectives)) {
    if (engine::IsNull(objective)) continue;
    const bool known = std::any_of(_listeners.begin(), _listeners.end(),
                                   [&](const auto& entry) { return entry.first == objective; });
    if (known) throw DuplicateKeyException(std::to_string(objective.Id().index));
    const Callback listener = Guarded([this, objective] { SubObjectiveComplete(objective); });
    _listeners.emplace_back(objective, listener);
    objective->SetOnComplete(objective->OnComplete() + listener);
  }
}

void VictoryConditionCompleteAll::StopListen() {
  auto keys = _listeners;
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    if (ICompletable* objective = it->first.Get()) objective->SetOnComplete(objective->OnComplete() - it->second);
  }
  _listeners.clear();
}

void VictoryConditionCompleteAll::SubObjectiveComplete(engine::Ref<ICompletable> objective) {
  const auto listed = std::find(subobjectives.begin(), subobjectives.end(), objective);
  if (listed != subobjectives.end()) subobjectives.erase(listed);
  const auto entry = std::find_if(_listeners.begin(), _listeners.end(),
                                  [&](const auto& e) { return e.first == objective; });
  // The entry stays recorded: StopListen undoes it again, which is harmless.
  if (ICompletable* live = objective.Get(); live != nullptr && entry != _listeners.end())
    live->SetOnComplete(live->OnComplete() - entry->second);
  DropMissing();
  if (subobjectives.empty()) Complete();
}

void VictoryConditionCompleteAll::DropMissing() {
  std::erase_if(subobjectives, [](const engine::Ref<ICompletable>& o) { return engine::IsNull(o); });
}
