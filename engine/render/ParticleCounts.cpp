#include "engine/render/ParticleCounts.h"

#include "engine/platform/RunReport.h"

namespace engine {

ParticleCounts::ParticleCounts() {
  RunReport::AddContributor("effects", [](nlohmann::json& report) {
    nlohmann::json effects = nlohmann::json::object();
    if (const ParticleCounts* counts = Engine::Exists() ? Engine::Get().FindService<ParticleCounts>() : nullptr)
      for (const auto& [name, n] : counts->All()) effects[name] = n;
    report["effects"] = effects;
  });
}

void ParticleCounts::Know(std::string_view effect) {
  if (effect.empty() || counts_.contains(effect)) return;
  counts_.emplace(std::string(effect), 0);
}

void ParticleCounts::Count(std::string_view effect) {
  if (effect.empty()) return;
  if (auto it = counts_.find(effect); it != counts_.end()) {
    ++it->second;
    return;
  }
  counts_.emplace(std::string(effect), 1);
}

std::int64_t ParticleCounts::Fired(std::string_view effect) const {
  const auto it = counts_.find(effect);
  return it != counts_.end() ? it->second : 0;
}

}  // namespace engine
