// Handle of a tween sequence: a timeline of tweens, intervals and callbacks that plays as
// one tween (delay, loops, ease of its time, kill, ...). Made by Tweens::NewSequence and
// built at once, before its first update; the tweens added to it are then driven by it.
//
// Children start when the timeline reaches them, so consecutive moves of one object chain.
// A child whose target is destroyed drops the whole sequence, callbacks included.
#pragma once

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public BasicTween<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(TweenId id) : BasicTween(id) {}
  // A sequence can go wherever a tween goes, also into another sequence.
  operator Tween() const { return Tween(id_); }

  // At the current end of the sequence.
  Sequence& Append(const Tween& tween) {
    if (TweenManager* m = Manager()) m->AppendForHandle(id_, tween.Id());
    return *this;
  }
  // At the start of the tween added last.
  Sequence& Join(const Tween& tween) {
    if (TweenManager* m = Manager()) m->JoinForHandle(id_, tween.Id());
    return *this;
  }
  // At seconds from the sequence start; the sequence grows to hold it.
  Sequence& Insert(float seconds, const Tween& tween) {
    if (TweenManager* m = Manager()) m->InsertForHandle(id_, seconds, tween.Id());
    return *this;
  }
  Sequence& AppendInterval(float seconds) {
    if (TweenManager* m = Manager()) m->AppendIntervalForHandle(id_, seconds);
    return *this;
  }
  // Shifts everything added so far later by seconds.
  Sequence& PrependInterval(float seconds) {
    if (TweenManager* m = Manager()) m->PrependIntervalForHandle(id_, seconds);
    return *this;
  }
  Sequence& AppendCallback(std::function<void()> callback) {
    if (TweenManager* m = Manager()) m->AppendCallbackForHandle(id_, std::move(callback));
    return *this;
  }
  Sequence& InsertCallback(float seconds, std::function<void()> callback) {
    if (TweenManager* m = Manager()) m->InsertCallbackForHandle(id_, seconds, std::move(callback));
    return *this;
  }
};

}  // namespace engine
