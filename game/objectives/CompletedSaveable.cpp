/*
 * Restores or records one objective's completion through the level's completedObjects list in the
 * save. Start either forces the objective complete or subscribes Save; Save unsubscribes, appends
 * the id and reports the change. Both work on the same two references, which Reset can fill from
 * the object's own components.
 */
#include "game/objectives/CompletedSaveable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "save/GameSaver.h"

GALE_REGISTER_TYPE(CompletedSaveable);

void CompletedSaveable::Start() {
  ICompletable* completable = _completeable.Get();
  const UniqueObjectID* id = uniqueObject.Get();
  if (completable == nullptr || id == nullptr || id->Value().empty()) {
    engine::Log::Warning("CompletedSaveable on '{}' cannot save: set _completeable and a uniqueObject with an id",
                         GetGameObject().Name());
    return;
  }
  const auto& saved = GameSaver::Save().LevelData.completedObjects;
  if (std::find(saved.begin(), saved.end(), id->Value()) != saved.end()) {
    // Returns without subscribing, so a restored completion does not come back into Save.
    completable->ForceComplete();
    return;
  }
  completable->SetOnComplete(completable->OnComplete() + Listener());
}

void CompletedSaveable::Save() {
  // Listener() builds a new delegate here, so removal relies on equal bindings comparing equal.
  if (ICompletable* completable = _completeable.Get())
    completable->SetOnComplete(completable->OnComplete() - Listener());
  const UniqueObjectID* id = uniqueObject.Get();
  if (id == nullptr) return;
  auto& saved = GameSaver::Save().LevelData.completedObjects;
  if (std::find(saved.begin(), saved.end(), id->Value()) != saved.end()) return;
  saved.push_back(id->Value());
  GameSaver::SaveChanged();
}

void CompletedSaveable::Reset() {
  // The first component that implements ICompletable wins; with none, _completeable keeps its old
  // value.
  for (const auto& component : GetGameObject().Components()) {
    if (auto* completable = dynamic_cast<ICompletable*>(component.get())) {
      _completeable = engine::Ref<ICompletable>(completable);
      break;
    }
  }
  uniqueObject = GetComponent<UniqueObjectID>();
}
