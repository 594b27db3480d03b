// Layers (0–31) with names, and masks of layers.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  std::uint32_t value = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  static LayerMask Of(int layer) { return LayerMask{layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
  // Names that are not layers are ignored.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  friend bool operator==(LayerMask, LayerMask) = default;
};

class Layers {
 public:
  static constexpr int kCount = 32;
  static const std::string& NameOf(int layer);
  // -1 when no layer has this name.
  static int NameToLayer(std::string_view name);
  static void SetName(int layer, std::string name);

 private:
  static std::array<std::string, kCount>& Names();
};

}  // namespace engine
