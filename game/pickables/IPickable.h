// What the tornado's sinks see of a capturable entity (trash, gold, block, fish, enemy):
// the Pickable on its object. Implemented by the entity components; zones hold their
// contents through it.
#pragma once

class Pickable;

class IPickable {
 public:
  virtual ~IPickable() = default;
  // The Pickable on the entity's object; nullptr while the entity is not initialised.
  virtual ::Pickable* Pickable() const = 0;
};
