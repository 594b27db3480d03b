/*
 * Fills and edits the layer table, keeping it symmetric so that either layer's row gives the same
 * answer.
 */
#include "engine/physics/LayerCollisionMatrix.h"

namespace engine {

LayerCollisionMatrix LayerCollisionMatrix::AllCollide() {
  LayerCollisionMatrix m;
  m.rows_.fill(0xFFFFFFFFu);
  return m;
}

LayerCollisionMatrix LayerCollisionMatrix::NoneCollide() { return LayerCollisionMatrix{}; }

bool LayerCollisionMatrix::Set(int a, int b, bool collide) {
  if (!IsLayer(a) || !IsLayer(b)) return false;
  auto& rowA = rows_[static_cast<std::size_t>(a)];
  auto& rowB = rows_[static_cast<std::size_t>(b)];
  if (collide) {
    // For layers 2 and 5, row 2 gains bit 5 and row 5 gains bit 2.
    rowA |= 1u << b;
    rowB |= 1u << a;
  } else {
    rowA &= ~(1u << b);
    rowB &= ~(1u << a);
  }
  return true;
}

}  // namespace engine
