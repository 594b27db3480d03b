/*
 * Keeps one shared table of 32 layer names, built on first use, and turns names into layer numbers
 * and masks through it.
 */
#include "engine/core/Layers.h"

namespace engine {

std::array<std::string, Layers::kCount>& Layers::Names() {
  static std::array<std::string, kCount> names = [] {
    std::array<std::string, kCount> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

const std::string& Layers::NameOf(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kCount ? Names()[static_cast<std::size_t>(layer)] : none;
}

int Layers::NameToLayer(std::string_view name) {
  // Slot 3 starts out empty, so without this test an empty name would match it.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (Names()[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask m;
  for (auto n : names) {
    const int l = Layers::NameToLayer(n);
    // "Water" and "UI" give 16 | 32 = 48; -1 has to be skipped because shifting by a negative
    // count is undefined.
    if (l >= 0) m.value |= 1u << l;
  }
  return m;
}

}  // namespace engine
