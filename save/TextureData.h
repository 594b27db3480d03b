// A picture kept by the save package as a PNG file: 8-bit RGBA pixels, rows top first.
// Callers build one to store a screenshot or a drawing; LoadTexture gives one back.
#pragma once

#include <cstdint>
#include <vector>

namespace Quillon::GameSaver {

struct TextureData {
  int width = 0;   // pixels
  int height = 0;  // pixels
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  friend bool operator==(const TextureData&, const TextureData&) = default;
};

}  // namespace Quillon::GameSaver
