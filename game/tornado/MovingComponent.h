// Moves the tornado from the on-screen joystick: horizontally in the direction of the
// deflection, kept inside the level's play zone, following the ground or water below at a
// bounded vertical speed. A component on the tornado; onMove announces each step and
// Interrupt stops it as a lifted finger would. The joystick comes with the game window, so
// it is looked up when enabled and whenever a window opens, never each frame.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Joystick.h"
#include "game/objectives/Level.h"
#include "game/zones/ZoneMono.h"
#include "ui/windows/Window.h"

class MovingComponent : public engine::Component {
 public:
  static inline engine::Event<> onMove;  // after every frame that moved the tornado

  engine::Ref<Level> _level;  // injected; gives the play zone
  engine::Ref<engine::Joystick> _joystick;
  float _speed = 8.0f;          // m/s at full deflection, > 0
  float _verticalSpeed = 5.0f;  // m/s, the most it climbs or sinks while following the surface
  engine::LayerMask _movableLayers{17u};      // surfaces it follows (layers 0 and 4)
  engine::Ref<ZoneMono<glm::vec3>> _zone;     // where it must stay; the level's play zone when unset
  // Solids that block the tornado (none by default): against one it slides along the
  // surface instead of stopping, keeping `_bodyRadius` (m, >= 0) from it.
  engine::LayerMask _blockingLayers{0u};
  float _bodyRadius = 0.5f;

  // Makes the joystick behave as if the finger had been lifted: the tornado stops.
  void Interrupt();

  // Lifecycle
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static void Describe(engine::TypeInfo<MovingComponent>& t);

 private:
  glm::vec3 ClampToZone(const glm::vec3& point);
  glm::vec3 SlideAlongSolids(const glm::vec3& from, const glm::vec3& to) const;
  // How far (m) the body may go from `from` along the unit direction before it meets a
  // solid, and that solid's horizontal normal; the full `length` when nothing is in the way.
  struct Blocked {
    float free = 0.0f;
    glm::vec3 normal{0.0f};
    bool hit = false;
  };
  Blocked FreeAlong(const glm::vec3& from, const glm::vec3& direction, float length) const;
  glm::vec3 FollowSurface(const glm::vec3& point, float dt) const;
  void FindJoystick();
  void OnWindowOpened(ToolsAndMechanics::UserInterfaceManager::Window& window);

  engine::Delegate<ToolsAndMechanics::UserInterfaceManager::Window&> windowListener_;
};
