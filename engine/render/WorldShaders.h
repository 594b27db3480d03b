// GLSL bodies of the frame renderer's programs (no #version line: GlShader adds the one
// for OpenGL 3.3 core or GLES 3.0). The world program is built in variants (WorldVariant),
// each holding only the work its batches use: software GL runs every branch of a shader,
// so a mode, a decal or a shadow lookup that a batch does not need is left out by the
// preprocessor, not skipped at run time. The shadow program writes depth from the sun.
#pragma once

#include <cstdint>
#include <string>

namespace engine::shaders {

extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

constexpr int kMaxDecals = 4;

// One world program variant.
struct WorldVariant {
  int mode = 0;             // the Shading: 0 lit, 1 unlit, 2 funnel, 3 sprite
  int decals = 0;           // 0–kMaxDecals ground decals projected on it (lit only)
  int texturedDecals = 0;   // bit i: decal i reads its texture
  bool shadows = false;     // samples the sun's shadow map (lit receivers only)
  bool glow = false;        // the tinted layers' rim glow
  bool textured = false;    // sprites: a texture instead of the soft dot
  bool fog = false;
  std::uint32_t Key() const;
  friend bool operator==(const WorldVariant&, const WorldVariant&) = default;
};

// The #define lines of one world program variant.
std::string WorldDefines(const WorldVariant& variant);

}  // namespace engine::shaders
