// Rumble on the platform's haptic device, where one is offered (a game controller or a
// phone's vibrator through SDL's haptic subsystem, or the browser's navigator.vibrate);
// where there is none every call quietly does nothing. Looked for once, on the first pulse after Enable, so headless runs and
// tests never touch the subsystem.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Engine.h"

struct _SDL_Haptic;

namespace engine {

class Haptics final : public EngineService {
 public:
  ~Haptics() override;

  // Lets Pulse look for a device; left off in headless runs.
  void Enable() { enabled_ = true; }
  // A rumble of strength 0..1 for the given milliseconds; false when nothing rumbled.
  bool Pulse(float strength, unsigned milliseconds);
  // The device found, or nothing (never looked, or none there).
  std::optional<std::string> DeviceName() const;
  // How many pulses were asked for, rumbled or not.
  int Requested() const { return requested_; }

 private:
  void Find();

  bool enabled_ = false;
  bool looked_ = false;
  // SDL's, on the desktop; the browser's backend has only its vibrator.
  [[maybe_unused]] bool ownsSubsystem_ = false;
  [[maybe_unused]] _SDL_Haptic* device_ = nullptr;
  [[maybe_unused]] bool available_ = false;  // the browser's vibrator
  int requested_ = 0;
};

}  // namespace engine
