// Switches objects on once a building site is finished. The site-only sibling of
// CompletitionEffects, authored next to a site in level scenes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"

class BuildingSite;

class BuildingOnBuildActivator : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> toActivate;
  engine::Ref<BuildingSite> _site;

  // Injection method: subscribes the one-shot listener to the site.
  void Init();
  void ActivateThings();
  // Authoring aid: the site on the same object.
  void Reset();

  static void Describe(engine::TypeInfo<BuildingOnBuildActivator>& t);

 private:
  void OnBuilt();

  bool subscribed_ = false;
};
