#pragma once
#include <map>
#include <string>

namespace engine {

// A linked GLSL program with cached uniform locations. Needs a current OpenGL context.
class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  // Compiles and links; on failure returns false with the driver's message in `error`.
  bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
  void Use() const;
  int Uniform(const char* name);
  unsigned id() const { return program_; }

 private:
  unsigned program_ = 0;
  std::map<std::string, int> uniforms_;
};

}  // namespace engine
