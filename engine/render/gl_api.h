// The GL ES 2 entry points the renderer's own drawing path calls, found
// through SDL_GL_GetProcAddress in the GL context of an SDL renderer, and a
// move-only owner for the GL objects it makes.
#pragma once

#include <SDL.h>
#include <SDL_opengles2.h>

#include <utility>

namespace gw {

// Every function the path calls, once: the table's members and its loader come from this list.
#define GW_GL_FUNCTIONS(X)    \
  X(AttachShader)             \
  X(BindAttribLocation)       \
  X(BindBuffer)               \
  X(BlendEquationSeparate)    \
  X(BlendFuncSeparate)        \
  X(BufferData)               \
  X(BufferSubData)            \
  X(CompileShader)            \
  X(CreateProgram)            \
  X(CreateShader)             \
  X(DeleteBuffers)            \
  X(DeleteProgram)            \
  X(DeleteShader)             \
  X(Disable)                  \
  X(DisableVertexAttribArray) \
  X(DrawElements)             \
  X(Enable)                   \
  X(EnableVertexAttribArray)  \
  X(FramebufferTexture2D)     \
  X(GenBuffers)               \
  X(GetError)                 \
  X(GetIntegerv)              \
  X(GetProgramInfoLog)        \
  X(GetProgramiv)             \
  X(GetShaderInfoLog)         \
  X(GetShaderiv)              \
  X(GetUniformLocation)       \
  X(GetVertexAttribiv)        \
  X(IsEnabled)                \
  X(LinkProgram)              \
  X(ShaderSource)             \
  X(Uniform1i)                \
  X(UniformMatrix4fv)         \
  X(UseProgram)               \
  X(VertexAttribPointer)      \
  X(Viewport)

/// The entry points (member Foo is glFoo).
struct GlApi {
#define GW_GL_MEMBER(name) decltype(&::gl##name) name = nullptr;
  GW_GL_FUNCTIONS(GW_GL_MEMBER)
#undef GW_GL_MEMBER

  /// Finds every entry point in the current GL context; false (and the name of the first missing one in
  /// `missing`) when one is not there.
  bool load(const char** missing);
};

/// Owns one GL object name (a buffer, shader or program), deleted through the table in its context.
class GlObject {
 public:
  using Release = void (*)(const GlApi& gl, GLuint name);

  GlObject() = default;
  GlObject(const GlApi* gl, GLuint name, Release release) : gl_(gl), name_(name), release_(release) {}
  ~GlObject() { reset(); }
  GlObject(GlObject&& other) noexcept { *this = std::move(other); }
  GlObject& operator=(GlObject&& other) noexcept {
    if (this != &other) {
      reset();
      gl_ = std::exchange(other.gl_, nullptr);
      name_ = std::exchange(other.name_, 0);
      release_ = std::exchange(other.release_, nullptr);
    }
    return *this;
  }
  GlObject(const GlObject&) = delete;
  GlObject& operator=(const GlObject&) = delete;

  /// The GL name (0 when empty).
  GLuint get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }
  /// Deletes the object now.
  void reset() {
    if (name_ && gl_ && release_) release_(*gl_, name_);
    name_ = 0;
  }

  /// A new buffer object (empty when GL makes none).
  static GlObject buffer(const GlApi& gl);
  /// A new shader of the type (empty when GL makes none).
  static GlObject shader(const GlApi& gl, GLenum type);
  /// A new program object (empty when GL makes none).
  static GlObject program(const GlApi& gl);

 private:
  const GlApi* gl_ = nullptr;
  GLuint name_ = 0;
  Release release_ = nullptr;
};

}  // namespace gw
