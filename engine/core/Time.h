// Frame time of the running engine: scaled and unscaled delta, time scale, frame count.
// The engine's frame loop writes it; everything else reads it.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  static float DeltaTime() { return state_.delta; }
  static float UnscaledDeltaTime() { return state_.unscaledDelta; }
  static float TimeSinceStart() { return state_.time; }          // scaled seconds
  static float UnscaledTimeSinceStart() { return state_.unscaledTime; }
  static float TimeScale() { return state_.timeScale; }
  static void SetTimeScale(float scale) { state_.timeScale = scale < 0.0f ? 0.0f : scale; }
  static std::int64_t FrameCount() { return state_.frameCount; }
  // Longest real frame that is simulated as such; longer stalls are clamped to it (s).
  static constexpr float kMaxDeltaTime = 1.0f / 10.0f;

  // Engine only.
  static void BeginFrameForEngine(float unscaledDelta);
  static void ResetForEngine();

 private:
  struct State {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    float time = 0.0f;
    float unscaledTime = 0.0f;
    float timeScale = 1.0f;
    std::int64_t frameCount = 0;
  };
  static State state_;
};

inline Time::State Time::state_{};

inline void Time::ResetForEngine() { state_ = State{}; }

inline void Time::BeginFrameForEngine(float unscaledDelta) {
  if (unscaledDelta < 0.0f) unscaledDelta = 0.0f;
  if (unscaledDelta > kMaxDeltaTime) unscaledDelta = kMaxDeltaTime;
  state_.unscaledDelta = unscaledDelta;
  state_.delta = unscaledDelta * state_.timeScale;
  state_.time += state_.delta;
  state_.unscaledTime += unscaledDelta;
  ++state_.frameCount;
}

}  // namespace engine
