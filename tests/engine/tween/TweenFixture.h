// A running engine stepped with a fixed frame time, shared by the tween tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace engine::testing {

class TweenFixture : public ::testing::Test {
 protected:
  // 1/16 s: exact in binary, so step counts land on whole seconds.
  static constexpr float kDt = 0.0625f;

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_.Step(kDt);
  }
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }

  // A float the tests animate through a getter and a setter, counting writes.
  struct Probe {
    float value = 0.0f;
    int writes = 0;
  };
  static Tween TweenProbe(Probe& p, float to, float duration) {
    return Tweens::To<float>([&p] { return p.value; },
                             [&p](const float& v) {
                               p.value = v;
                               ++p.writes;
                             },
                             to, duration);
  }

  Engine engine_;
};

}  // namespace engine::testing
