/*
 * Ties a GL object's lifetime to a C++ value that can be moved but not copied. Make and Adopt both
 * end in the private constructor, which notes the current context; Delete later compares against
 * that note before it touches GL. Name 0 means empty throughout.
 */
#include "engine/render/GlName.h"

#include <cstdint>
#include <utility>

#include "engine/render/Gl.h"
#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#else
#include <SDL2/SDL_video.h>
#endif

namespace engine {

// The one place the renderer asks the platform's context API.
#ifdef __EMSCRIPTEN__
GlContextHandle CurrentGlContext() {
  return reinterpret_cast<GlContextHandle>(static_cast<std::intptr_t>(emscripten_webgl_get_current_context()));
}
#else
GlContextHandle CurrentGlContext() { return SDL_GL_GetCurrentContext(); }
#endif

// The context is read here, not passed in, so an adopted name must be wrapped while its own
// context is current.
GlName::GlName(Kind kind, unsigned name) : kind_(kind), name_(name), context_(CurrentGlContext()) {}

GlName GlName::Make(Kind kind) {
  GLuint name = 0;
  switch (kind) {
    case Kind::Buffer: glGenBuffers(1, &name); break;
    case Kind::VertexArray: glGenVertexArrays(1, &name); break;
    case Kind::Texture: glGenTextures(1, &name); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &name); break;
    case Kind::Program: name = glCreateProgram(); break;
  }
  return GlName(kind, name);
}

GlName GlName::Adopt(Kind kind, unsigned name) { return GlName(kind, name); }

GlName::~GlName() { Delete(); }

// The source is left with name 0, so its destructor deletes nothing.
GlName::GlName(GlName&& other) noexcept
    : kind_(other.kind_), name_(std::exchange(other.name_, 0)), context_(other.context_) {}

GlName& GlName::operator=(GlName&& other) noexcept {
  // Without this check a self-move would delete the very object it should keep.
  if (this == &other) return *this;
  Delete();
  kind_ = other.kind_;
  name_ = std::exchange(other.name_, 0);
  context_ = other.context_;
  return *this;
}

void GlName::Delete() {
  // GL names are plain numbers that repeat between contexts: deleting buffer 3 in another context
  // would hit an unrelated buffer there.
  if (name_ == 0 || context_ == nullptr || CurrentGlContext() != context_) {
    name_ = 0;
    return;
  }
  const GLuint name = name_;
  name_ = 0;
  switch (kind_) {
    case Kind::Buffer: glDeleteBuffers(1, &name); break;
    case Kind::VertexArray: glDeleteVertexArrays(1, &name); break;
    case Kind::Texture: glDeleteTextures(1, &name); break;
    case Kind::Framebuffer: glDeleteFramebuffers(1, &name); break;
    case Kind::Program: glDeleteProgram(name); break;
  }
}

}  // namespace engine
