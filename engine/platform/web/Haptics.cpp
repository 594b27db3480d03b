// The phone's vibrator through the page's navigator.vibrate, where the browser offers it.
#include "engine/platform/Haptics.h"

#include <algorithm>

#include <emscripten/emscripten.h>

namespace engine {
namespace {

EM_JS(int, GaleCanVibrate, (), { return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function'; });
EM_JS(int, GaleVibrate, (int ms), { return navigator.vibrate(ms) ? 1 : 0; });

}  // namespace

Haptics::~Haptics() = default;

void Haptics::Find() {
  looked_ = true;
  available_ = GaleCanVibrate() != 0;
}

bool Haptics::Pulse(float strength, unsigned milliseconds) {
  ++requested_;
  if (!enabled_) return false;
  if (!looked_) Find();
  // A vibrator has no strength: a weak pulse is a shorter one.
  if (!available_ || strength <= 0.0f) return false;
  const auto ms = static_cast<int>(static_cast<float>(milliseconds) * std::clamp(strength, 0.0f, 1.0f));
  return GaleVibrate(std::max(ms, 1)) != 0;
}

std::optional<std::string> Haptics::DeviceName() const {
  if (!available_) return std::nullopt;
  return std::string("navigator.vibrate");
}

}  // namespace engine
