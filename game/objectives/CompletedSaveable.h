// Makes an objective's completion survive a restart within the level: on completion it
// writes the object's unique id into the save record; when the level loads again with that
// id saved, it forces the objective complete at once, which replays its effects. Authored
// next to building sites (and any other objective) in level scenes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "game/objectives/ICompletable.h"
#include "game/objectives/UniqueObjectID.h"

class CompletedSaveable : public engine::Component {
 public:
  engine::Ref<ICompletable> _completeable;
  engine::Ref<UniqueObjectID> uniqueObject;

  // The completable's listener: records the id once and writes the save.
  void Save();
  // Authoring aid: the completable and the id on the same object.
  void Reset();

  // Before the first frame: restore a saved completion, or listen for one.
  void Start() override;

  static void Describe(engine::TypeInfo<CompletedSaveable>& t) {
    t.Base<engine::Component>();
    t.Field("_completeable", &CompletedSaveable::_completeable);
    t.Field("uniqueObject", &CompletedSaveable::uniqueObject);
  }

 private:
  ICompletable::Callback Listener() { return ICompletable::Callback::Bind(this, &CompletedSaveable::Save); }
};
