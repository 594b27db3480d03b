// One condition of winning a level, authored in place inside VictoryListener's list. The
// listener subscribes to its completion and calls StartListen/StopListen while it is
// enabled; the kinds of condition decide what they watch.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/objectives/ICompletable.h"

class VictoryConditionBase : public ICompletable {
 public:
  VictoryConditionBase() = default;
  VictoryConditionBase(const VictoryConditionBase&) = delete;
  VictoryConditionBase& operator=(const VictoryConditionBase&) = delete;

  Callback OnComplete() const override { return _onComplete; }
  void SetOnComplete(const Callback& callback) override { _onComplete = callback; }
  // Keeps no completed flag: a condition may complete again, and each time is told.
  virtual void Complete() {
    if (!_onComplete.IsEmpty()) _onComplete();
  }
  virtual void StartListen() {}
  virtual void StopListen() {}
  void ForceComplete() override { Complete(); }

  // The component whose list holds this condition; searches for scene services start
  // from it. Set by VictoryListener before StartListen.
  void SetHolder(engine::Ref<engine::Component> holder) { _holder = holder; }
  engine::Ref<engine::Component> Holder() const { return _holder; }

 protected:
  // Conditions are plain objects that other objects' callbacks point back to: a listener
  // made here does nothing once the condition is gone, so a dropped condition cannot be
  // called through a stale subscription.
  template <class... Args, class F>
  engine::Delegate<Args...> Guarded(F f) const {
    std::weak_ptr<const int> life = _life;
    return engine::Delegate<Args...>::Lambda([life, f = std::move(f)](Args... args) {
      if (life.expired()) return;
      f(args...);
    });
  }

 private:
  static const Callback& DoNothing() {
    static const Callback nothing = Callback::Function(+[] {});
    return nothing;
  }

  Callback _onComplete = DoNothing();
  engine::Ref<engine::Component> _holder;
  std::shared_ptr<const int> _life = std::make_shared<const int>(0);
};
