/*
 * Turns a pair of AGAL programs into a linked GL program. Each upload translates, compiles and
 * links into new GL objects first, and the members change only after linking has succeeded. GL
 * failures are raised with the driver's log, after the objects made so far are deleted.
 */
#include "platform/gpu/Program3D.h"

#include <GLES3/gl3.h>

#include "platform/gpu/Context3D.h"
#include "runtime/core/Error.h"

namespace platform::gpu {

RUNTIME_DEFINE_CLASS(Program3D, "platform.gpu::Program3D", c.base<runtime::Object>())

namespace {

std::string infoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length is 0 when there is no log; one zero byte still gives a valid empty string.
  std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data())
          : glGetShaderInfoLog(object, length, nullptr, log.data());
  // Copies up to the first zero, dropping the terminator that GL counts in the length.
  return log.c_str();
}

GLuint compile(GLenum stage, const std::string& source) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::string log = infoLog(shader, false);
    glDeleteShader(shader);
    runtime::raise("Program3D upload failed: " + log);
  }
  return shader;
}

}  // namespace

Program3D::Program3D(Context3D& context) : GpuResource(context) {}

Program3D::~Program3D() {
  // Released here because releaseGl() is virtual and would no longer reach this class from the
  // base destructor.
  releaseResource();
}

void Program3D::upload(const runtime::ByteArray& vertexProgram,
                       const runtime::ByteArray& fragmentProgram) {
  upload(vertexProgram.bytes(), fragmentProgram.bytes());
}

void Program3D::upload(std::span<const uint8_t> vertexProgram,
                       std::span<const uint8_t> fragmentProgram) {
  context();
  AgalShaders info = AgalTranslator::translate(vertexProgram, fragmentProgram);
  GLuint vs = compile(GL_VERTEX_SHADER, info.vertex);
  GLuint fs = 0;
  try {
    fs = compile(GL_FRAGMENT_SHADER, info.fragment);
  } catch (...) {
    // The vertex shader has no owner yet, so it must go before the error travels on.
    glDeleteShader(vs);
    throw;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion; it goes with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log = infoLog(program, true);
    glDeleteProgram(program);
    runtime::raise("Program3D upload failed: " + log);
  }
  // The old program is deleted only now, past every compile and link failure.
  releaseGl();
  program_ = program;
  info_ = std::move(info);
  vcLocation_ = glGetUniformLocation(program, "vc");
  fcLocation_ = glGetUniformLocation(program, "fc");
  yFlipLocation_ = glGetUniformLocation(program, "yFlip");
  // A new program's uniforms start at zero, so the version sent to the old one no longer counts.
  constantsVersion_ = 0;
  // glUniform1i writes to the current program, so this must precede the loop.
  glUseProgram(program);
  // Sampler "fs3" reads texture unit 3, and so on; the program keeps these settings until it is
  // linked again.
  for (int i = 0; i < 8; ++i)
    if (info_.samplers[static_cast<size_t>(i)])
      glUniform1i(glGetUniformLocation(program, ("fs" + std::to_string(i)).c_str()), i);
}

void Program3D::releaseGl() {
  if (program_) glDeleteProgram(program_);
  program_ = 0;
}

}  // namespace platform::gpu
