// PNG encoding and decoding for the save package's pictures. The stb implementations are
// compiled static here, so they cannot clash with another translation unit that also
// builds them.
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "save/GameSaverGeneric.h"
#include "save/JsonSaver.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace Quillon::GameSaver {

namespace {

// Receives the encoded PNG from stb; context is the string that WriteTexturePng passed in.
// Appending keeps the result right however many pieces arrive.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::string*>(context);
  out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

bool WriteTexturePng(const TextureData& texture, const std::filesystem::path& path) {
  // Multiplied as size_t, so large sizes do not overflow int; a 2x3 picture needs 24 bytes. A
  // negative side gives a meaningless product here, but the sign checks come first in the
  // condition below.
  const auto expected = static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4;
  if (texture.width <= 0 || texture.height <= 0 || texture.rgba.size() != expected) {
    engine::Log::Error("Not saving the picture {}: it has {} bytes for {}x{} RGBA pixels.", path.string(),
                       texture.rgba.size(), texture.width, texture.height);
    return false;
  }
  std::string png;
  // Encodes into memory, so a failed encoding never touches the file on the disk. The last
  // argument is the row length in bytes: rows follow each other without padding.
  if (!stbi_write_png_to_func(AppendBytes, &png, texture.width, texture.height, 4, texture.rgba.data(),
                              texture.width * 4)) {
    engine::Log::Error("Could not encode the picture {} as PNG.", path.string());
    return false;
  }
  std::string errorText;
  if (JsonSaver::WriteFileAtomically(path, png, errorText)) return true;
  engine::Log::Error("Could not write the picture {}: {}.", path.string(), errorText);
  return false;
}

std::optional<TextureData> ReadTexturePng(const std::filesystem::path& path) {
  const std::optional<std::string> bytes = JsonSaver::ReadText(path);
  // A missing picture is not an error and is not logged. A file that exists but cannot be read
  // leaves as SaveFileReadException from ReadText, so callers must expect both.
  if (!bytes) return std::nullopt;
  int width = 0;
  int height = 0;
  int channels = 0;
  // The final 4 makes stb deliver RGBA whatever the file holds; channels receives the file's own
  // count, so it must not be used to size the buffer.
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                                static_cast<int>(bytes->size()), &width, &height, &channels, 4);
  if (!pixels) {
    engine::Log::Error("The picture {} is not a readable PNG file ({}).", path.string(), stbi_failure_reason());
    return std::nullopt;
  }
  TextureData texture;
  texture.width = width;
  texture.height = height;
  // The pixels are copied because the buffer belongs to stb and is released with stbi_image_free
  // right after.
  texture.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  stbi_image_free(pixels);
  return texture;
}

}  // namespace Quillon::GameSaver
