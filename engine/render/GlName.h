// One GL object name (buffer, vertex array, texture, framebuffer, program) and the context
// it was made in. It is deleted only while that context is current: a context that is gone
// took its objects with it, so they are let go without GL calls. Every GL wrapper and
// renderer state in engine/render and engine/ui holds its names this way.
#pragma once

namespace engine {

using GlContextHandle = void*;
// The context current on this thread, nullptr without one.
GlContextHandle CurrentGlContext();

class GlName {
 public:
  enum class Kind { Buffer, VertexArray, Texture, Framebuffer, Program };

  GlName() = default;
  // A new name of that kind in the current context (glGen*).
  static GlName Make(Kind kind);
  // Takes over a name made elsewhere (glCreateProgram).
  static GlName Adopt(Kind kind, unsigned name);
  ~GlName();
  GlName(GlName&& other) noexcept;
  GlName& operator=(GlName&& other) noexcept;
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;

  unsigned Get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }

 private:
  GlName(Kind kind, unsigned name);
  void Delete();

  Kind kind_ = Kind::Buffer;
  unsigned name_ = 0;
  GlContextHandle context_ = nullptr;
};

}  // namespace engine
