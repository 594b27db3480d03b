/*
 * Waits for a list of objectives by subscribing one listener to each and shrinking the list as
 * they complete. StartListen records each listener in _listeners beside its objective, so
 * SubObjectiveComplete and StopListen can remove that exact callback. Completed entries leave
 * subobjectives for good, so progress survives a stop and a new start.
 */
#include "game/objectives/VictoryConditionCompleteAll.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

GALE_REGISTER_TYPE(VictoryConditionCompleteAll);

void VictoryConditionCompleteAll::StartListen() {
  // Drops earlier subscriptions first, so a repeated start does not hook an objective twice.
  StopListen();
  const bool firstTime = !checked_;
  checked_ = true;
  bool duplicated = false;
  // Walks a copy, so a completion that erases from subobjectives meanwhile cannot invalidate the
  // loop.
  for (const engine::Ref<ICompletable>& objective : std::vector(subobjectives)) {
    if (engine::IsNull(objective)) continue;
    const bool known = std::any_of(_listeners.begin(), _listeners.end(),
                                   [&](const auto& entry) { return entry.first == objective; });
    if (known) {
      duplicated = true;
      continue;
    }
    const Callback listener = Guarded([this, objective] { SubObjectiveComplete(objective); });
    _listeners.emplace_back(objective, listener);
    objective->SetOnComplete(objective->OnComplete() + listener);
  }
  if (!firstTime) return;
  if (duplicated)
    engine::Log::Warning("VictoryConditionCompleteAll on '{}' lists one objective more than once; it counts once, "
                         "remove the repeated entries",
                         HolderName());
  if (_listeners.empty())
    engine::Log::Warning("VictoryConditionCompleteAll on '{}' lists no objective: it never completes, so the level "
                         "cannot be won; list the level's building sites and zones in subobjectives",
                         HolderName());
}

std::string VictoryConditionCompleteAll::HolderName() const {
  const engine::Component* holder = Holder().Get();
  return holder != nullptr ? holder->GetGameObject().Name() : std::string("(no listener)");
}

void VictoryConditionCompleteAll::StopListen() {
  auto keys = _listeners;
  for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
    if (ICompletable* objective = it->first.Get()) objective->SetOnComplete(objective->OnComplete() - it->second);
  }
  _listeners.clear();
}

// Taken by value, since erasing from the list would otherwise disturb an argument that refers into
// it.
void VictoryConditionCompleteAll::SubObjectiveComplete(engine::Ref<ICompletable> objective) {
  std::erase(subobjectives, objective);  // every entry of it: one listed twice counts once
  const auto entry = std::find_if(_listeners.begin(), _listeners.end(),
                                  [&](const auto& e) { return e.first == objective; });
  // The entry stays recorded: StopListen undoes it again, which is harmless.
  if (ICompletable* live = objective.Get(); live != nullptr && entry != _listeners.end())
    live->SetOnComplete(live->OnComplete() - entry->second);
  // Objectives destroyed meanwhile are dropped here, when another one completes, so they do not
  // hold up the result.
  DropMissing();
  // For the list A, B, A, the completion of A leaves B alone, and that of B empties the list and
  // completes the condition.
  if (subobjectives.empty()) Complete();
}

void VictoryConditionCompleteAll::DropMissing() {
  std::erase_if(subobjectives, [](const engine::Ref<ICompletable>& o) { return engine::IsNull(o); });
}
