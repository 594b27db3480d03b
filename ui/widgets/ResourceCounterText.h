// What the resource counters share: one resource's value shown through an authored format
// while enabled, redrawn on every change. ResourceFieldText counts a persistent resource
// (with its icon), ResourceFleetingFieldText a fleeting one; both are authored in window
// templates, and the container injects the resources manager.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/economy/GameResourceData.h"
#include "game/economy/PlayerResourcesManager.h"

class ResourceCounterText : public engine::Component {
 public:
  engine::Ref<PlayerResourcesManager> resourcesManager;  // injected
  engine::Ref<GameResourceData> resource;                // which resource: its ID
  engine::Ref<engine::ui::Text> textfield;
  std::string format = "{0}";

  void SetValue(int value);

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(engine::TypeInfo<ResourceCounterText>& t) {
    t.Base<engine::Component>();
    t.Inject("resourcesManager", &ResourceCounterText::resourcesManager);
    t.Field("resource", &ResourceCounterText::resource);
    t.Field("textfield", &ResourceCounterText::textfield);
    t.Field("format", &ResourceCounterText::format);
  }

 protected:
  // The manager keeps the two kinds of value apart, each with its own listeners.
  enum class Store { Persistent, Fleeting };
  explicit ResourceCounterText(Store store) : store_(store) {}

 private:
  const Store store_;
  engine::Delegate<int> listener_;
  engine::Ref<PlayerResourcesManager> subscribed_;
  std::string subscribedKey_;
};
