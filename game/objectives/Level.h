// The level scene's own component: the play zone, the area the tornado and the fish may
// not leave, and the registry of which building sites still expect blocks of each type.
// One per level scene, authored there; the movement gets it by injection, fish find it by
// searching the scene, sites report to it when their last slot of a type is filled.
#pragma once

#include <map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/scene/TypeRegistry.h"
#include "game/zones/ZoneMono.h"

class BuildingSite;

class Level : public engine::Component {
 public:
  using Expectors = std::map<int, std::vector<engine::Ref<engine::Component>>>;

  // Raised once per block type, when the last site expecting it got its last block of it.
  engine::Event<int> onBlockTypeCompleted;

  // Missing when the level leaves movement unbounded.
  engine::Ref<ZoneMono<glm::vec3>> PlayZone() const { return _playZone; }
  // For levels built in code (tests, tools); scenes author the field.
  void SetPlayZone(engine::Ref<ZoneMono<glm::vec3>> zone) { _playZone = zone; }

  // Registry. A type is a key only while some site still expects it, each site once, in
  // registration order.
  const Expectors& BlockExpectors() const { return _blockExpectors; }
  void RegisterConstruction(BuildingSite& buildingSite);
  // Registers the object's site, switched on or off, then follows its completion effects
  // depth first through the objects they switch on. Authored effects must not switch each
  // other on in a cycle.
  void RegisterGO(engine::GameObject& possibleBlockTaker);
  void RemoveBlockExpectation(int blockType, const engine::Component* source);

  // Before the first frame: the active sites of the scene, then the sites its active
  // completion effects will switch on later.
  void Start() override;

  static void Describe(engine::TypeInfo<Level>& t) {
    t.Base<engine::Component>();
    t.Field("_playZone", &Level::_playZone);
  }

 private:
  engine::Ref<ZoneMono<glm::vec3>> _playZone;
  Expectors _blockExpectors;
};
