// A running engine stepped at 1/16 s (exact in binary, so frame counts land on whole
// seconds), with helpers that build tween components on fresh objects. Shared by the
// tween component tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "support/EngineFixture.h"
#include "tween/TweenBase.h"

namespace tweentest {

class TweenComponentTest : public testing_support::EngineTest {
 protected:
  static constexpr float kDt = 0.0625f;

  void Frames(int count) {
    for (int i = 0; i < count; ++i) Engine().Step(kDt);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }

  // An inactive object, so components added to it can be set up before they wake.
  static engine::GameObject& Sleeping(const std::string& name) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.SetActive(false);
    return go;
  }
  // A tween of the given length with the linear ease, so values in between are exact.
  template <class T>
  static T& AddTween(engine::GameObject& go, float duration) {
    T& tween = go.AddComponent<T>();
    tween.SetDuration(duration);
    tween.SetEaseType(engine::Ease::Linear);
    return tween;
  }
};

// Counts the runs an executable reports.
struct RunCounter {
  int started = 0;
  int completed = 0;
  void Watch(TweenComponents::Executable& e) {
    e.OnStarted.runtime.Subscribe([this] { ++started; });
    e.OnCompleted.runtime.Subscribe([this] { ++completed; });
  }
};

}  // namespace tweentest
