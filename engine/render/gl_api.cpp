/*
 * Fills the GL function table by name and creates GL objects wrapped in owners that know how to
 * delete them. The table must be loaded before a factory runs, and must outlive the objects, which
 * keep a pointer to it.
 */
#include "engine/render/gl_api.h"

namespace gw {

bool GlApi::load(const char** missing) {
#define GW_GL_LOAD(name)                                                      \
  name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress("gl" #name)); \
  if (!name) {                                                                \
    if (missing) *missing = "gl" #name;                                       \
    return false;                                                             \
  }
  GW_GL_FUNCTIONS(GW_GL_LOAD)
#undef GW_GL_LOAD
  return true;
}

GlObject GlObject::buffer(const GlApi& gl) {
  GLuint name = 0;
  gl.GenBuffers(1, &name);
  // The lambda captures nothing, so it converts to the plain Release pointer.
  return {&gl, name, [](const GlApi& api, GLuint n) { api.DeleteBuffers(1, &n); }};
}

GlObject GlObject::shader(const GlApi& gl, GLenum type) {
  return {&gl, gl.CreateShader(type), [](const GlApi& api, GLuint n) { api.DeleteShader(n); }};
}

GlObject GlObject::program(const GlApi& gl) {
  return {&gl, gl.CreateProgram(), [](const GlApi& api, GLuint n) { api.DeleteProgram(n); }};
}

}  // namespace gw
