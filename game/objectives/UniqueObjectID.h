// The authored identifier of a level object whose completion is saved: CompletedSaveable
// stores it in the save record's completed objects. CreateID gives a fresh GUID for a
// new object; the running game only reads the authored one.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

class UniqueObjectID : public engine::Component {
 public:
  const std::string& Value() const { return _id; }
  // A missing or empty id leaves the old one.
  void SetID(const std::string& newID);
  void CreateID();
  // A random GUID in its standard hyphenated form, lower case.
  static std::string NewGuid();

  // Lifecycle: an id another object already holds is warned once, by the later holder in
  // hierarchy order: both completions would be saved under one key.
  void Awake() override;

  static void Describe(engine::TypeInfo<UniqueObjectID>& t) {
    t.Base<engine::Component>();
    t.Field("_id", &UniqueObjectID::_id);
    t.Method<&UniqueObjectID::CreateID>("CreateID");
  }

 private:
  std::string _id;
};
