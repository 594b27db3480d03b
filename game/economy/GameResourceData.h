// Names one countable resource of the player (gold, an upgrade level) by its ID, the key
// under which PlayerResourcesManager and the save record keep its value. An authored
// configuration asset (config/*.resource.json); counters and pickups refer to it.
#pragma once

#include <string>

#include "engine/scene/Asset.h"
#include "engine/scene/TypeRegistry.h"

class GameResourceData : public engine::Asset {
 public:
  const std::string& ID() const { return _id; }
  // Informative only: callers pick the fleeting or persistent operations themselves.
  bool IsFleeting() const { return _isFleeting; }
  const std::string& NameReadable() const { return _nameReadable; }
  void SetNameReadable(std::string name) { _nameReadable = std::move(name); }
  // Path of the counter's icon under assets/ (a texture); empty when none.
  const std::string& Icon() const { return _icon; }

  // An empty _id is refused: no value could be stored or found under it.
  void OnLoaded(engine::LoadContext& ctx) override;

  static void Describe(engine::TypeInfo<GameResourceData>& t) {
    t.Field("_id", &GameResourceData::_id);
    t.Field("_isFleeting", &GameResourceData::_isFleeting);  // work in progress
    t.Field("_nameReadable", &GameResourceData::_nameReadable);
    t.Field("_icon", &GameResourceData::_icon);
  }

  std::string _id;
  bool _isFleeting = false;
  std::string _nameReadable;
  std::string _icon;
};
