/*
 * Splits the time of each frame among its phases and turns the recorded samples into statistics on
 * request. A frame opens in the Time phase; each phase change charges the time since the last mark
 * to the phase that was running, and the end of the frame stores one sample per phase plus one for
 * the whole frame. Phase marks and frame ends that arrive outside an open frame record nothing.
 * Update times by type are summed separately and don't depend on an open frame.
 */
#include "engine/core/FrameProfiler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Indexed by the value of FramePhase, so the order here must follow the enum.
constexpr std::array<const char*, kFramePhaseCount> kNames = {
    "time",      "input",  "physics_sync", "contact_search", "trigger_callbacks", "start",        "update",
    "routines_and_delayed_calls", "navigation", "tweens", "late_update", "render", "end_of_frame",
};

double Microseconds(FrameProfiler::Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// Nearest-rank percentile of a sorted, non-empty list.
double Percentile(const std::vector<float>& sorted, double fraction) {
  // With 10 samples, 0.5 gives rank 5 (index 4) and 0.95 gives ceil(9.5) = 10 (index 9). The clamp
  // keeps the rank at 1 or more, so the subtraction can't wrap.
  const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

const char* FramePhaseName(FramePhase phase) { return kNames[static_cast<std::size_t>(phase)]; }

FrameProfiler::FrameProfiler() = default;

FrameProfiler::~FrameProfiler() { Stop(); }

void FrameProfiler::Start() { active_ = this; }

void FrameProfiler::Stop() {
  // A profiler that another has replaced must not switch off its successor when it stops or is
  // destroyed.
  if (active_ == this) active_ = nullptr;
  inFrame_ = false;
}

void FrameProfiler::Clear() {
  for (auto& s : samples_) s.clear();
  frameSamples_.clear();
  updateTimes_.clear();
  frames_ = 0;
  inFrame_ = false;
}

// Takes a copy, so sorting leaves the stored samples in frame order.
FrameProfiler::Stats FrameProfiler::Summarize(std::vector<float> values) {
  if (values.empty()) return {};
  std::sort(values.begin(), values.end());
  return {Percentile(values, 0.5), Percentile(values, 0.95), values.back()};
}

FrameProfiler::Stats FrameProfiler::PhaseStats(FramePhase phase) const {
  return Summarize(samples_[static_cast<std::size_t>(phase)]);
}

FrameProfiler::Stats FrameProfiler::FrameStats() const { return Summarize(frameSamples_); }

std::vector<FrameProfiler::TypeTime> FrameProfiler::TopUpdateTypes(std::size_t count) const {
  std::vector<TypeTime> out;
  // Update time can be added before a first frame has ended; dividing by 1 then avoids a division
  // by zero.
  const double frames = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
  for (const auto& [type, spent] : updateTimes_) out.push_back({type, Microseconds(spent), Microseconds(spent) / frames});
  std::sort(out.begin(), out.end(),
            [](const TypeTime& a, const TypeTime& b) { return a.totalMicroseconds > b.totalMicroseconds; });
  if (out.size() > count) out.erase(out.begin() + static_cast<std::ptrdiff_t>(count), out.end());
  return out;
}

void FrameProfiler::BeginFrameForEngine() {
  thisFrame_.fill(Clock::duration::zero());
  frameStart_ = phaseStart_ = Clock::now();
  phase_ = FramePhase::Time;
  inFrame_ = true;
}

FramePhase FrameProfiler::EnterForEngine(FramePhase phase) {
  const FramePhase was = phase_;
  if (!inFrame_) return was;
  Close(Clock::now());
  phase_ = phase;
  return was;
}

void FrameProfiler::EndFrameForEngine() {
  if (!inFrame_) return;
  const Clock::time_point now = Clock::now();
  // The same clock reading closes the last phase and ends the frame, so the phase durations add up
  // to the frame's.
  Close(now);
  for (std::size_t i = 0; i < kFramePhaseCount; ++i) samples_[i].push_back(static_cast<float>(Microseconds(thisFrame_[i])));
  frameSamples_.push_back(static_cast<float>(Microseconds(now - frameStart_)));
  ++frames_;
  inFrame_ = false;
}

void FrameProfiler::AddUpdateTimeForEngine(std::type_index type, Clock::duration spent) {
  for (auto& [known, total] : updateTimes_) {
    if (known != type) continue;
    total += spent;
    return;
  }
  updateTimes_.emplace_back(type, spent);
}

void FrameProfiler::Close(Clock::time_point now) {
  // Adds rather than assigns, because a phase can be resumed: Update for 300 µs, Navigation for
  // 150 and Update for 50 more gives Update 350.
  thisFrame_[static_cast<std::size_t>(phase_)] += now - phaseStart_;
  phaseStart_ = now;
}

}  // namespace engine
