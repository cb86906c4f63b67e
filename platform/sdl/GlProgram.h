// A linked GLSL program and its uniform locations.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace platform {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; false with the driver's log in *error when either fails.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
  GLuint id() const { return program; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program, name); }
  void Use() const { glUseProgram(program); }

 private:
  GLuint program = 0;
};

}  // namespace platform
