// A counter of one persistent resource (the gold): shows the value through an authored
// format while enabled, redrawn on every change, with the resource's icon next to it.
// Authored in window templates; the container injects the resources manager.
#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "ui/widgets/ResourceCounterText.h"

class ResourceFieldText : public ResourceCounterText {
 public:
  engine::Ref<engine::ui::Image> iconField;  // optional; shows the resource's Icon

  ResourceFieldText() : ResourceCounterText(Store::Persistent) {}

  // For editor-bound events: a given sprite, or the resource's own icon.
  void SetIcon(const std::string& icon);
  void SetIcon();

  void Start() override;

  static void Describe(engine::TypeInfo<ResourceFieldText>& t) {
    t.Base<ResourceCounterText>();
    t.Field("iconField", &ResourceFieldText::iconField);
    t.Method<static_cast<void (ResourceFieldText::*)()>(&ResourceFieldText::SetIcon)>("SetIcon");
  }
};
