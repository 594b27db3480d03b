/*
 * Keeps two maps by effect name, one of firings and one of first frames, and adds both to the run
 * report. Know enters a name with 0 and -1; Count raises the number and sets the frame once. Both
 * skip empty names.
 */
#include "engine/render/ParticleCounts.h"

#include "engine/core/Time.h"
#include "engine/platform/RunReport.h"

namespace engine {

ParticleCounts::ParticleCounts() {
  // The callback looks the service up when it runs instead of holding this, so without an engine
  // or service it reports two empty objects.
  RunReport::AddContributor("effects", [](nlohmann::json& report) {
    nlohmann::json effects = nlohmann::json::object();
    nlohmann::json first = nlohmann::json::object();
    if (const ParticleCounts* counts = Engine::Exists() ? Engine::Get().FindService<ParticleCounts>() : nullptr) {
      for (const auto& [name, n] : counts->All()) effects[name] = n;
      for (const auto& [name, frame] : counts->firstFrames_)
        if (frame >= 0) first[name] = frame;
    }
    report["effects"] = effects;
    report["effects_first_frame"] = first;
  });
}

void ParticleCounts::Know(std::string_view effect) {
  if (effect.empty() || counts_.contains(effect)) return;
  counts_.emplace(std::string(effect), 0);
  firstFrames_.emplace(std::string(effect), -1);
}

void ParticleCounts::Count(std::string_view effect) {
  if (effect.empty()) return;
  const auto first = firstFrames_.find(effect);
  if (first == firstFrames_.end()) {
    firstFrames_.emplace(std::string(effect), Time::FrameCount());
  } else if (first->second < 0) {
    first->second = Time::FrameCount();
  }
  // Only a name not yet known gets past this and allocates a new key.
  if (auto it = counts_.find(effect); it != counts_.end()) {
    ++it->second;
    return;
  }
  counts_.emplace(std::string(effect), 1);
}

std::int64_t ParticleCounts::FirstFrame(std::string_view effect) const {
  const auto it = firstFrames_.find(effect);
  return it != firstFrames_.end() ? it->second : -1;
}

std::int64_t ParticleCounts::Fired(std::string_view effect) const {
  const auto it = counts_.find(effect);
  return it != counts_.end() ? it->second : 0;
}

}  // namespace engine
