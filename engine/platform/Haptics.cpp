/*
 * Opens the first SDL haptic device that can rumble, on the first enabled pulse, and keeps it
 * until destruction.
 */
#include "engine/platform/Haptics.h"

#include <algorithm>

#include <SDL.h>

namespace engine {

Haptics::~Haptics() {
  // The device is closed before the subsystem it belongs to, which is shut down only if Find
  // started it.
  if (device_ != nullptr) SDL_HapticClose(device_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void Haptics::Find() {
  // Set before anything can fail, so a failed search is not repeated on every pulse.
  looked_ = true;
  if (SDL_WasInit(SDL_INIT_HAPTIC) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    ownsSubsystem_ = true;
  }
  for (int i = 0; i < SDL_NumHaptics() && device_ == nullptr; ++i) {
    SDL_Haptic* h = SDL_HapticOpen(i);
    if (h == nullptr) continue;
    if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
      device_ = h;
    else
      SDL_HapticClose(h);
  }
}

bool Haptics::Pulse(float strength, unsigned milliseconds) {
  // Counted before the early returns, so pulses that rumble nothing are included.
  ++requested_;
  if (!enabled_) return false;
  if (!looked_) Find();
  if (device_ == nullptr) return false;
  return SDL_HapticRumblePlay(device_, std::clamp(strength, 0.0f, 1.0f), milliseconds) == 0;
}

std::optional<std::string> Haptics::DeviceName() const {
  if (device_ == nullptr) return std::nullopt;
  const char* name = SDL_HapticName(SDL_HapticIndex(device_));
  return std::string(name != nullptr ? name : "unknown");
}

}  // namespace engine
