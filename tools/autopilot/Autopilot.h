// Drives the on-screen joystick in headless runs (`gale sim --autopilot`): each frame it
// steers the tornado towards the nearest pickable it could take from a zone it is strong
// enough to drain, and rests when nothing is left or it is full. It only moves the
// joystick, so whatever it achieves a player can achieve. An engine service.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/Joystick.h"

class Hurricane;
class Pickable;

class Autopilot final : public engine::EngineService {
 public:
  static constexpr float kSlowRadius = 1.5f;   // m: inside it the deflection shrinks with the distance
  static constexpr float kArrived = 0.05f;     // m: closer than this it lets go

  // Where it steered in the last frame; empty while it rests.
  std::optional<glm::vec3> Target() const { return target_; }

  void OnInput() override;

 private:
  bool FindTornado();
  // The nearest pickable, on the ground plane, that a drainable zone holds and that fits.
  const Pickable* ChooseTarget(const Hurricane& hurricane) const;
  void Steer(const glm::vec3& from, const glm::vec3& to);

  engine::Ref<Hurricane> hurricane_;
  engine::Ref<engine::Joystick> joystick_;
  std::optional<glm::vec3> target_;
};
