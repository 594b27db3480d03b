// Runs a set of tween components at the same time and finishes when the longest of them
// (by its own Duration) finishes. Authored on UI panels whose parts animate together;
// started like any executable by the activatable UI element, sequences or callbacks.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "tween/Executable.h"
#include "tween/TweenBase.h"

namespace TweenComponents {

class TweenGroupExecute final : public Executable {
 public:
  bool _getTweensOnAwake = false;               // always collect the tweens of the hierarchy at creation
  bool _findMaxDurationTweenOnExecute = false;  // look for the longest tween again at every run
  std::vector<engine::Ref<TweenBase>> _tweensToExecute;
  engine::Ref<TweenBase> _maxDurationTween;  // its completion ends the group's run

  // Starts every tween of the group in list order; ignored without a longest tween.
  void Execute(bool isStraight) override;
  // The longest tween finished: the group's run is over (reported once per run).
  void OnExecutionCompelted() override;
  // Rewinds every tween of the group.
  void Stop();
  // Adds the tweens on this object and its active descendants, in hierarchy order, and
  // drops missing entries.
  void GetTweensFromChilds();
  // The first tween of the greatest Duration; kept as it was when the list is empty.
  void GetMaxDurationTween();

  void Awake() override;
  void OnDestroy() override { Unsubscribe(); }

  static void Describe(engine::TypeInfo<TweenGroupExecute>& t) {
    t.Base<Executable>();
    t.Field("_getTweensOnAwake", &TweenGroupExecute::_getTweensOnAwake);
    t.Field("_findMaxDurationTweenOnExecute", &TweenGroupExecute::_findMaxDurationTweenOnExecute);
    t.Field("_tweensToExecute", &TweenGroupExecute::_tweensToExecute);
    t.Method<&TweenGroupExecute::Stop>("Stop");
  }

 private:
  void Subscribe(TweenBase& tween);
  void Unsubscribe();

  // The tween whose OnCompleted the group listens to during a run.
  engine::Ref<TweenBase> subscribedTo_;
};

}  // namespace TweenComponents
