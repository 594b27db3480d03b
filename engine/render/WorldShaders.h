// GLSL bodies of the frame renderer's programs (no #version line: GlShader adds the one
// for OpenGL 3.3 core or GLES 3.0). The world program is built in variants, one per
// Shading mode (MODE), decal count (DECALS) and whether shadows are on (SHADOWS), from the
// defines WorldDefines gives; the shadow program writes depth from the sun.
#pragma once

#include <string>

namespace engine::shaders {

extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

// The #define lines of one world program variant.
std::string WorldDefines(int mode, int decals, bool shadows);

}  // namespace engine::shaders
