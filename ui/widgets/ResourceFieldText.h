// A counter of one persistent resource (the gold): shows the value through an authored
// format while enabled, redrawn on every change, with the resource's icon next to it.
// Authored in window templates; the container injects the resources manager.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/GameResourceData.h"
#include "game/economy/PlayerResourcesManager.h"

class ResourceFieldText : public engine::Component {
 public:
  engine::Ref<PlayerResourcesManager> resourcesManager;  // injected
  engine::Ref<GameResourceData> resource;                // which resource: its ID and Icon
  engine::Ref<engine::ui::Text> textfield;
  engine::Ref<engine::ui::Image> iconField;  // optional
  std::string format = "{0}";

  void SetValue(int value);
  // For editor-bound events: a given sprite, or the resource's own icon.
  void SetIcon(const std::string& icon);
  void SetIcon();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  static void Describe(engine::TypeInfo<ResourceFieldText>& t) {
    t.Base<engine::Component>();
    t.Inject("resourcesManager", &ResourceFieldText::resourcesManager);
    t.Field("resource", &ResourceFieldText::resource);
    t.Field("textfield", &ResourceFieldText::textfield);
    t.Field("iconField", &ResourceFieldText::iconField);
    t.Field("format", &ResourceFieldText::format);
    t.Method<static_cast<void (ResourceFieldText::*)()>(&ResourceFieldText::SetIcon)>("SetIcon");
  }

 private:
  engine::Delegate<int> listener_;
  engine::Ref<PlayerResourcesManager> subscribed_;
  std::string subscribedKey_;
};
