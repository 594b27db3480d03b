// A counter of one fleeting resource (a value that lives for the current level only):
// shows it through an authored format while enabled, redrawn on every change. Authored in
// window templates; the container injects the resources manager.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/economy/GameResourceData.h"
#include "game/economy/PlayerResourcesManager.h"

class ResourceFleetingFieldText : public engine::Component {
 public:
  engine::Ref<PlayerResourcesManager> resourcesManager;  // injected
  engine::Ref<GameResourceData> resource;
  engine::Ref<engine::ui::Text> textfield;
  std::string format = "{0}";

  void SetValue(int value);

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(engine::TypeInfo<ResourceFleetingFieldText>& t) {
    t.Base<engine::Component>();
    t.Inject("resourcesManager", &ResourceFleetingFieldText::resourcesManager);
    t.Field("resource", &ResourceFleetingFieldText::resource);
    t.Field("textfield", &ResourceFleetingFieldText::textfield);
    t.Field("format", &ResourceFleetingFieldText::format);
  }

 private:
  engine::Delegate<int> listener_;
  engine::Ref<PlayerResourcesManager> subscribed_;
  std::string subscribedKey_;
};
