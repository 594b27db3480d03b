// One linked GL program and its uniforms by name. Built by the frame renderer from GLSL
// written for both OpenGL 3.3 core and GLES 3.0: the right #version line is put in front.
// Built in the current GL context; deleted with it when that context is gone (GlName).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/GlName.h"

namespace engine {

class GlProgramCache;

// A uniform's place in its program, looked up once; -1 when the program has no such uniform.
struct UniformLocation {
  int value = -1;
};

class GlShader {
 public:
  // nullptr with the compiler's or linker's log in *error.
  // `defines` (#define lines) go into both stages right after the #version line.
  // With a `cache`, a program linked before is taken from it where the driver accepts it, and
  // a newly linked one is kept there.
  static std::unique_ptr<GlShader> Build(const std::string& vertexBody, const std::string& fragmentBody,
                                         std::string* error, const std::string& defines = "",
                                         GlProgramCache* cache = nullptr);
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  void Use() const;
  // Setting a uniform the program does not have (optimised away) does nothing.
  void Set(const char* name, int value);
  void Set(const char* name, float value);
  void Set(const char* name, const glm::vec2& value);
  void Set(const char* name, const glm::vec3& value);
  void Set(const char* name, const glm::vec4& value);
  void Set(const char* name, const glm::mat3& value);
  void Set(const char* name, const glm::mat4& value);

  // The same without a lookup, for what is set every frame.
  UniformLocation Uniform(const char* name);
  static void Set(UniformLocation at, int value);
  static void Set(UniformLocation at, float value);
  static void Set(UniformLocation at, const glm::vec2& value);
  static void Set(UniformLocation at, const glm::vec3& value);
  static void Set(UniformLocation at, const glm::vec4& value);
  static void Set(UniformLocation at, const glm::mat4& value);

 private:
  explicit GlShader(GlName program) : program_(std::move(program)) {}
  int Location(const char* name);

  GlName program_;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
