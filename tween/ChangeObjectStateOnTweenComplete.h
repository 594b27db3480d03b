// Switches a scene object on or off whenever an executable finishes, by the direction of
// that run: on after a forward run and off after a backward one (the other way round when
// inversed). Authored next to windows and panels that appear and vanish with a tween.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "tween/Executable.h"

namespace TweenComponents {

class ChangeObjectStateOnTweenComplete final : public engine::Component {
 public:
  engine::Ref<Executable> _targetTween;           // the executable to watch
  engine::Ref<engine::GameObject> _targetObject;  // the object to switch
  bool _isInversed = false;                       // off after forward runs, on after backward ones

  // The watched executable finished.
  void OnTweenCompleted();

  void Awake() override;
  void OnDestroy() override;

  static void Describe(engine::TypeInfo<ChangeObjectStateOnTweenComplete>& t) {
    t.Base<engine::Component>();
    t.Field("_targetTween", &ChangeObjectStateOnTweenComplete::_targetTween);
    t.Field("_targetObject", &ChangeObjectStateOnTweenComplete::_targetObject);
    t.Field("_isInversed", &ChangeObjectStateOnTweenComplete::_isInversed);
    t.Method<&ChangeObjectStateOnTweenComplete::OnTweenCompleted>("OnTweenCompleted");
  }

 private:
  engine::Ref<Executable> subscribedTo_;
};

}  // namespace TweenComponents
