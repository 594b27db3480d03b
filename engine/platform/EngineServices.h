// The engine's own services, created by the engine's constructor in one place, in the
// order of the frame phases they join, so each one's slot in its phase and its teardown
// (the reverse) never depend on which code happened to touch it first. Services of the game
// are made on first use and come after all of them.
#pragma once

namespace engine {

class Engine;

// Called once, by Engine's constructor.
void CreateEngineServices(Engine& engine);

}  // namespace engine
