// How often each particle effect has fired in this run, by the emitters' effect names,
// for the run report's "effects", and the frame each first fired in
// ("effects_first_frame"). Emitters make themselves known when they wake, so an
// effect that never fired is listed with 0; counting a known name allocates nothing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace engine {

class ParticleCounts final : public EngineService {
 public:
  ParticleCounts();

  void Know(std::string_view effect);
  void Count(std::string_view effect);
  std::int64_t Fired(std::string_view effect) const;
  // The frame the effect first fired in; -1 before it has.
  std::int64_t FirstFrame(std::string_view effect) const;
  const std::map<std::string, std::int64_t, std::less<>>& All() const { return counts_; }

 private:
  std::map<std::string, std::int64_t, std::less<>> counts_;
  std::map<std::string, std::int64_t, std::less<>> firstFrames_;
};

}  // namespace engine
