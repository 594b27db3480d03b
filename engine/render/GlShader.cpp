/*
 * Compiles and links a vertex and fragment pair into one program, then sets its uniforms. Build
 * first asks the optional cache and compiles only on a miss, storing the result afterwards. The
 * setters write to whichever program is in use, so Use must come before them. Those taking a name
 * go through a per-shader table of locations; those taking a UniformLocation skip it.
 */
#include "engine/render/GlShader.h"

#include "engine/render/Gl.h"
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GlProgramCache.h"

namespace engine {
namespace {

// GLSL wants #version first, hence its place before the defines. GLES gives fragment shaders no
// default precision for floats or shadow samplers, so the ES variant declares them.
std::string VersionLine() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const bool es = version != nullptr && std::string(version).find("OpenGL ES") != std::string::npos;
  return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
            : "#version 330 core\n";
}

// Returns a shader the caller must delete, or 0 with the stage's name and the log, cut to 2047
// characters, in *error.
GLuint Compile(GLenum stage, const std::string& body, const std::string& defines, std::string* error) {
  const std::string source = VersionLine() + defines + body;
  const char* text = source.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[2048] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  if (error != nullptr) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::unique_ptr<GlShader> GlShader::Build(const std::string& vertexBody, const std::string& fragmentBody,
                                          std::string* error, const std::string& defines, GlProgramCache* cache) {
  // The cache key covers everything that shapes the program, version line and defines included.
  // The separator marks where the vertex source ends, so moving text from one stage to the other
  // changes the key.
  const std::string sources = cache != nullptr ? VersionLine() + defines + vertexBody + "\n//--\n" + fragmentBody : "";
  if (cache != nullptr)
    if (const unsigned cached = cache->Load(sources); cached != 0)
      return std::unique_ptr<GlShader>(new GlShader(GlName::Adopt(GlName::Kind::Program, cached)));
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, defines, error);
  if (vs == 0) return nullptr;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentBody, defines, error);
  if (fs == 0) {
    glDeleteShader(vs);
    return nullptr;
  }
  GlName program = GlName::Make(GlName::Kind::Program);
  glAttachShader(program.Get(), vs);
  glAttachShader(program.Get(), fs);
  // Locations take effect at link time, so they are bound before it. They match the position,
  // normal and uv slots that GlMesh fills.
  glBindAttribLocation(program.Get(), 0, "a_position");
  glBindAttribLocation(program.Get(), 1, "a_normal");
  glBindAttribLocation(program.Get(), 2, "a_uv");
  // Also read only at link time; it asks the driver to keep a binary that Store can fetch.
  if (cache != nullptr && cache->Offered()) glProgramParameteri(program.Get(), GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
  glLinkProgram(program.Get());
  // Only marks the shaders for deletion: they live on while attached and go with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program.Get(), GL_LINK_STATUS, &ok);
  // On failure `program` deletes the GL object as it goes out of scope.
  if (ok != GL_TRUE) {
    char log[2048] = {};
    glGetProgramInfoLog(program.Get(), sizeof log, nullptr, log);
    if (error != nullptr) *error = std::string("link: ") + log;
    return nullptr;
  }
  // The result is ignored on purpose: a program that could not be stored still works.
  if (cache != nullptr) cache->Store(sources, program.Get());
  return std::unique_ptr<GlShader>(new GlShader(std::move(program)));
}

GlShader::~GlShader() = default;

void GlShader::Use() const { glUseProgram(program_.Get()); }

// A missing uniform's -1 is remembered as well, so GL is asked at most once per name. GL ignores
// writes to -1.
int GlShader::Location(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  const int location = glGetUniformLocation(program_.Get(), name);
  locations_.emplace(name, location);
  return location;
}

void GlShader::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void GlShader::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void GlShader::Set(const char* name, const glm::vec2& v) { glUniform2fv(Location(name), 1, glm::value_ptr(v)); }
void GlShader::Set(const char* name, const glm::vec3& v) { glUniform3fv(Location(name), 1, glm::value_ptr(v)); }
void GlShader::Set(const char* name, const glm::vec4& v) { glUniform4fv(Location(name), 1, glm::value_ptr(v)); }
// GL_FALSE means no transpose: glm stores columns first, as GL expects.
void GlShader::Set(const char* name, const glm::mat3& m) {
  glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
void GlShader::Set(const char* name, const glm::mat4& m) {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}

// The result is valid only for this program, since locations differ between programs.
UniformLocation GlShader::Uniform(const char* name) { return {Location(name)}; }

// Static, so nothing ties the location to a shader: the program it came from must be the one in
// use.
void GlShader::Set(UniformLocation at, int value) { glUniform1i(at.value, value); }
void GlShader::Set(UniformLocation at, float value) { glUniform1f(at.value, value); }
void GlShader::Set(UniformLocation at, const glm::vec2& v) { glUniform2fv(at.value, 1, glm::value_ptr(v)); }
void GlShader::Set(UniformLocation at, const glm::vec3& v) { glUniform3fv(at.value, 1, glm::value_ptr(v)); }
void GlShader::Set(UniformLocation at, const glm::vec4& v) { glUniform4fv(at.value, 1, glm::value_ptr(v)); }
void GlShader::Set(UniformLocation at, const glm::mat4& m) {
  glUniformMatrix4fv(at.value, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
