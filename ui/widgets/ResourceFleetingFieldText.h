// A counter of one fleeting resource (a value that lives for the current level only):
// shows it through an authored format while enabled, redrawn on every change. Authored in
// window templates; the container injects the resources manager.
#pragma once

#include "ui/widgets/ResourceCounterText.h"

class ResourceFleetingFieldText : public ResourceCounterText {
 public:
  ResourceFleetingFieldText() : ResourceCounterText(Store::Fleeting) {}

  static void Describe(engine::TypeInfo<ResourceFleetingFieldText>& t) { t.Base<ResourceCounterText>(); }
};
