// How the autopilot follows the tutorials as a new player would: while one runs it flies
// where the objective arrow points (to the nearest piece it can take when the arrow points
// at a zone, to where the fish will be when it points at a fish) and taps the button the
// hand shows. A zone that holds only blocks no site needs beyond what is aboard leaves the
// choice to the autopilot, which delivers first. Asked by Autopilot each frame before its
// own choices.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"

class Hurricane;
namespace ToolsAndMechanics::Tutorial {
class TutorialScript;
}

class TutorialGuide {
 public:
  // The tutorial running now, if any.
  static const ToolsAndMechanics::Tutorial::TutorialScript* Running();
  // Whether the running tutorial, if any, is about spending gold (the autopilot shops only then).
  static bool AllowsShopping();
  // Whether the running tutorial teaches buying Force: the player buys what it shows.
  static bool TeachesForce();
  // Where the running tutorial leads; none when it leaves the choice to the player.
  static std::optional<glm::vec3> Lead(const Hurricane& hurricane, float tornadoSpeed);
  // The button under the tutorial hand, while the hand shows one.
  static engine::GameObject* HandButton();
};
