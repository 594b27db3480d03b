// The autopilot's errands on the gold road: with fish on board it flies to the beach and
// hovers there until they are unloaded; otherwise, once villagers have brought coins, it
// sweeps a gold pile where coins wait.
// Asked by Autopilot each frame before it looks for anything else to catch.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

class Hurricane;

class BeachPilot {
 public:
  // Where to fly for the beach or a gold pile now; none when neither needs the tornado.
  static std::optional<glm::vec3> Errand(const Hurricane& hurricane);

 private:
  static std::optional<glm::vec3> Beach(const Hurricane& hurricane);
  static std::optional<glm::vec3> WaitingCoins(const Hurricane& hurricane);
};
