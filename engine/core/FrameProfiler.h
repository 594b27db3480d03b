// Where the frames of a run go: the time of each phase of every frame and the Update time
// of each component type. A run that wants a profile (gale sim --profile, the benchmarks)
// creates one and starts it; the engine and its services then mark phase changes through
// FrameProfiler::Active(). Without an active profiler no clock is read at all.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// The phases of a frame, in frame order; one frame's time is split between them.
enum class FramePhase : std::uint8_t {
  Time,
  Input,
  PhysicsSync,
  ContactSearch,
  TriggerCallbacks,
  Start,
  Update,
  RoutinesAndDelayedCalls,
  Navigation,
  Tweens,
  LateUpdate,
  Render,
  EndOfFrame,
};
inline constexpr std::size_t kFramePhaseCount = 13;

// "time", "input", "physics_sync", ... as the reports name them.
const char* FramePhaseName(FramePhase phase);

class FrameProfiler {
 public:
  using Clock = std::chrono::steady_clock;

  struct Stats {
    double median = 0.0;  // µs
    double p95 = 0.0;     // µs
    double max = 0.0;     // µs
  };
  struct TypeTime {
    std::type_index type;
    double totalMicroseconds;
    double perFrameMicroseconds;  // the total over the profiled frames
  };

  FrameProfiler();
  ~FrameProfiler();
  FrameProfiler(const FrameProfiler&) = delete;
  FrameProfiler& operator=(const FrameProfiler&) = delete;

  // The one the engine reports to; nullptr while none is started.
  static FrameProfiler* Active() { return active_; }
  // Makes this one the active profiler (and stops the one that was). Frames already
  // recorded stay.
  void Start();
  void Stop();
  void Clear();

  // Results
  std::size_t FrameCount() const { return frames_; }
  Stats PhaseStats(FramePhase phase) const;
  // Whole frames, from the first phase to the end of the frame.
  Stats FrameStats() const;
  // The component types with the most Update time, most first.
  std::vector<TypeTime> TopUpdateTypes(std::size_t count) const;
  // Median, 95th percentile (nearest rank) and maximum of a list of µs; zeros when empty.
  static Stats Summarize(std::vector<float> microseconds);

  // Engine and services only
  void BeginFrameForEngine();
  // Closes the running phase and starts `phase`; returns the phase that was running.
  FramePhase EnterForEngine(FramePhase phase);
  void EndFrameForEngine();
  void AddUpdateTimeForEngine(std::type_index type, Clock::duration spent);

 private:
  static inline FrameProfiler* active_ = nullptr;

  void Close(Clock::time_point now);

  std::array<std::vector<float>, kFramePhaseCount> samples_;  // µs per frame and phase
  std::vector<float> frameSamples_;
  std::array<Clock::duration, kFramePhaseCount> thisFrame_{};
  std::vector<std::pair<std::type_index, Clock::duration>> updateTimes_;
  Clock::time_point frameStart_{};
  Clock::time_point phaseStart_{};
  FramePhase phase_ = FramePhase::Time;
  bool inFrame_ = false;
  std::size_t frames_ = 0;
};

// Puts the time of a service's own work in its phase, and gives the rest back to the phase
// around it: `ProfilePhase scope(FramePhase::Navigation);`. Costs one test when no profiler
// runs.
class ProfilePhase {
 public:
  explicit ProfilePhase(FramePhase phase) {
    if (FrameProfiler* p = FrameProfiler::Active()) {
      profiler_ = p;
      outer_ = p->EnterForEngine(phase);
    }
  }
  ~ProfilePhase() {
    if (profiler_ != nullptr && FrameProfiler::Active() == profiler_) profiler_->EnterForEngine(outer_);
  }
  ProfilePhase(const ProfilePhase&) = delete;
  ProfilePhase& operator=(const ProfilePhase&) = delete;

 private:
  FrameProfiler* profiler_ = nullptr;
  FramePhase outer_ = FramePhase::Time;
};

// Marks a phase change from here to the end of the frame (or the next mark).
inline void EnterFramePhase(FramePhase phase) {
  if (FrameProfiler* p = FrameProfiler::Active()) p->EnterForEngine(phase);
}

}  // namespace engine
