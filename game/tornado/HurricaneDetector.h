// Tells its owner when the tornado comes in and goes out, and remembers the tornado seen
// last. Abstract: HurricaneDetectorTrigger does it with a trigger volume. Fish use one to
// flee and the fish accept zone to know when the tornado is on the beach; owners add their
// listeners to the two callback lists directly.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/CallbackList.h"
#include "engine/scene/TypeRegistry.h"

class Hurricane;

class HurricaneDetector : public engine::Component {
 public:
  static constexpr const char* hurricaneTag = "Player";  // the tag of the tornado's object

  engine::CallbackList onDetected;    // a tornado came in
  engine::CallbackList onUndetected;  // the tornado went out

  // The tornado seen last; kept after it leaves.
  engine::Ref<Hurricane> LastDetected() const { return _lastDetected; }

  static void Describe(engine::TypeInfo<HurricaneDetector>& t) {
    t.Base<engine::Component>();
    t.Field("onDetected", &HurricaneDetector::onDetected);
    t.Field("onUndetected", &HurricaneDetector::onUndetected);
  }

 protected:
  HurricaneDetector() = default;

  engine::Ref<Hurricane> _lastDetected;
};
