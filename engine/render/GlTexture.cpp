/*
 * Makes 2D textures from image files, RGBA pixels or one-channel coverage. FromFile decodes in
 * memory and passes on to FromPixels, so a bad file fails before any GL object exists. Each
 * creation path binds the new texture, uploads level 0 and ends in FinishBound. That uses the
 * active texture unit and leaves it with no 2D texture bound, so bind textures for drawing after
 * creating new ones.
 */
#include "engine/render/GlTexture.h"

#include <optional>
#include <string>

#include "engine/render/Gl.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
// Far above any texture of the game; an image claiming more is refused before its pixels
// are allocated.
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

#include "engine/platform/AuthoredFile.h"

namespace engine {
namespace {

// Mipmaps, smooth filtering and clamped edges for the texture bound to unit 0's 2D target.
void FinishBound() {
  // Derives the smaller levels from level 0, so the pixels must be uploaded first. Without them
  // the mipmapped minifying filter below would leave the texture incomplete.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace

std::unique_ptr<GlTexture> GlTexture::FromFile(const std::string& path, std::string* error) {
  int w = 0;
  int h = 0;
  int channels = 0;
  // GL's first row is the bottom one.
  stbi_set_flip_vertically_on_load(1);
  std::string readError;
  const std::optional<std::string> bytes = ReadAuthoredFile(path, &readError);
  if (!bytes) {
    if (error != nullptr) *error = "cannot read the image '" + path + "': " + readError;
    return nullptr;
  }
  // The final 4 asks for RGBA whatever the file holds; an image without alpha gets 255. `channels`
  // receives the file's own count and is not used.
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                              static_cast<int>(bytes->size()), &w, &h, &channels, 4);
  if (data == nullptr) {
    if (error != nullptr) *error = std::string("cannot read the image '") + path + "': " + stbi_failure_reason();
    return nullptr;
  }
  // Widened before multiplying, so the product is not formed in int. A 256 x 128 image gives
  // 131072 bytes, copied so that stb's buffer can be freed at once.
  std::vector<std::uint8_t> pixels(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  return FromPixels({w, h}, pixels);
}

// `rgba` must hold size.x * size.y * 4 bytes, bottom row first; its length is not compared with
// `size`.
std::unique_ptr<GlTexture> GlTexture::FromPixels(glm::ivec2 size, const std::vector<std::uint8_t>& rgba) {
  std::unique_ptr<GlTexture> t(new GlTexture());
  t->size_ = size;
  t->id_ = GlName::Make(GlName::Kind::Texture);
  glBindTexture(GL_TEXTURE_2D, t->id_.Get());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  FinishBound();
  return t;
}

std::unique_ptr<GlTexture> GlTexture::FromCoverage(glm::ivec2 size, const std::vector<std::uint8_t>& alpha) {
  if (!kGlHasTextureSwizzle) {
    // White with the coverage as alpha, as the swizzle below reads a one-channel texture.
    std::vector<std::uint8_t> rgba(alpha.size() * 4, 255);
    // Coverage 128 becomes (255, 255, 255, 128).
    for (std::size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
    return FromPixels(size, rgba);
  }
  std::unique_ptr<GlTexture> t(new GlTexture());
  t->size_ = size;
  t->id_ = GlName::Make(GlName::Kind::Texture);
  glBindTexture(GL_TEXTURE_2D, t->id_.Get());
  // One-byte pixels make rows of any length: at width 5, GL's default alignment of 4 would step 8
  // bytes per row and skew the picture.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size.x, size.y, 0, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
  // Shaders read (1, 1, 1, coverage), so the same shader code can tint this and an RGBA texture
  // alike.
  const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
  FinishBound();
  return t;
}

GlTexture::~GlTexture() = default;

// Leaves `unit` active, so later texture calls act on it until another is chosen.
void GlTexture::Bind(int unit) const {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, id_.Get());
}

}  // namespace engine
