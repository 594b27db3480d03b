// Which pairs of layers make contacts: a symmetric 32×32 bit table. Held by the
// PhysicsWorld, filled from assets/config/Physics.json (PhysicsSettings) and read by the
// contact search and by game code through Physics::LayersCollide.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class LayerCollisionMatrix {
 public:
  static constexpr int kLayerCount = 32;

  // Every layer collides with every layer, as in a fresh project.
  static LayerCollisionMatrix AllCollide();
  static LayerCollisionMatrix NoneCollide();

  // Layers outside 0–31 collide with nothing.
  bool Collide(int a, int b) const {
    if (!IsLayer(a) || !IsLayer(b)) return false;
    return (rows_[static_cast<std::size_t>(a)] >> b) & 1u;
  }
  // Sets both (a, b) and (b, a); returns false when a layer is outside 0–31.
  bool Set(int a, int b, bool collide);
  // The layers that layer a collides with, as a mask value.
  std::uint32_t Row(int a) const { return IsLayer(a) ? rows_[static_cast<std::size_t>(a)] : 0u; }

  friend bool operator==(const LayerCollisionMatrix&, const LayerCollisionMatrix&) = default;

 private:
  static bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
  std::array<std::uint32_t, kLayerCount> rows_{};
};

}  // namespace engine
