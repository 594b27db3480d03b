// The OpenGL API the renderer calls: desktop GL through epoxy's loader, or WebGL2 (OpenGL ES
// 3.0) in the browser build. Every GL-calling file includes this instead of a loader of its
// own, so the renderer's sources are the same on both.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine {

// WebGL2 has no texture swizzle: a one-channel texture is read as (r, 0, 0, 1) there.
#ifdef __EMSCRIPTEN__
inline constexpr bool kGlHasTextureSwizzle = false;
#else
inline constexpr bool kGlHasTextureSwizzle = true;
#endif

}  // namespace engine
