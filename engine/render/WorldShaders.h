// GLSL bodies of the frame renderer's programs (no #version line: GlShader adds the one
// for OpenGL 3.3 core or GLES 3.0). The world program shades every draw item by its
// Shading mode; the shadow program writes depth from the sun.
#pragma once

namespace engine::shaders {

extern const char* const kWorldVertex;
extern const char* const kWorldFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;

}  // namespace engine::shaders
