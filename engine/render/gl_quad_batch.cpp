/*
 * Draws batches of textured triangles with direct GL calls inside the context of an SDL renderer.
 * create() checks the renderer and has build() make the program and buffers once. draw() then runs
 * in a fixed order: refuse what does not fit, flush SDL and bind the texture, save the GL state,
 * set up and submit, restore. Every refusal comes before the first state change of its own, so the
 * caller can still send the same batch through SDL. The staged indices and the last projection are
 * kept in the object between these steps.
 */
#include "engine/render/gl_quad_batch.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "engine/base/log.h"
#include "engine/render/blend_factors.h"

namespace gw {

namespace {

// Attribute slots as SDL's renderer uses them: it keeps 0 and 1 on and turns 2 on for textured draws.
enum Attribute : GLuint { kPosition = 0, kColor = 1, kTexCoord = 2 };

// The arithmetic SDL's renderer does for a textured draw of an RGBA32 texture: the position through the
// viewport's projection matrix, the texel times the vertex colour.
constexpr const char* kVertexShader =
    "uniform mat4 u_projection;\n"
    "attribute vec2 a_position;\n"
    "attribute vec4 a_color;\n"
    "attribute vec2 a_texCoord;\n"
    "varying vec2 v_texCoord;\n"
    "varying vec4 v_color;\n"
    "void main() {\n"
    "  v_texCoord = a_texCoord;\n"
    "  v_color = a_color;\n"
    "  gl_Position = u_projection * vec4(a_position, 0.0, 1.0);\n"
    "}\n";
// A mediump float may have as few as 10 fraction bits, too coarse to pick single texels across a
// large texture, so the coordinate is highp where the fragment stage offers it.
constexpr const char* kFragmentShader =
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
    "#define TEXCOORD_PRECISION highp\n"
    "#else\n"
    "#define TEXCOORD_PRECISION mediump\n"
    "#endif\n"
    "precision mediump float;\n"
    "uniform sampler2D u_texture;\n"
    "varying mediump vec4 v_color;\n"
    "varying TEXCOORD_PRECISION vec2 v_texCoord;\n"
    "void main() {\n"
    "  gl_FragColor = texture2D(u_texture, v_texCoord);\n"
    "  gl_FragColor *= v_color;\n"
    "}\n";

/// The GL state a batch changes, as it was before: put back afterwards.
struct SavedState {
  GLint program = 0, array_buffer = 0, element_buffer = 0, texcoord_on = 0;
  GLint blend[6] = {};  // src rgb, dst rgb, src alpha, dst alpha, equation rgb, equation alpha
  GLboolean blend_on = GL_FALSE, scissor_on = GL_FALSE;

  void save(const GlApi& gl) {
    gl.GetIntegerv(GL_CURRENT_PROGRAM, &program);
    gl.GetIntegerv(GL_ARRAY_BUFFER_BINDING, &array_buffer);
    gl.GetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &element_buffer);
    gl.GetVertexAttribiv(kTexCoord, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &texcoord_on);
    // The order here is the layout of blend; draw() builds its own six values in the same order so
    // that the two can be compared whole.
    const GLenum names[6] = {GL_BLEND_SRC_RGB,   GL_BLEND_DST_RGB,      GL_BLEND_SRC_ALPHA,
                             GL_BLEND_DST_ALPHA, GL_BLEND_EQUATION_RGB, GL_BLEND_EQUATION_ALPHA};
    for (int i = 0; i < 6; ++i) gl.GetIntegerv(names[i], &blend[i]);
    blend_on = gl.IsEnabled(GL_BLEND);
    scissor_on = gl.IsEnabled(GL_SCISSOR_TEST);
  }
  // The size is taken from the member because other is only a pointer here.
  bool sameBlend(const GLint other[6]) const { return std::memcmp(blend, other, sizeof blend) == 0; }
  // Undoes only what draw() changed, so both drawn arguments must be the values it really set. The
  // viewport is not put back.
  void restore(const GlApi& gl, const GLint drawn_blend[6], bool drawn_blended) const {
    gl.UseProgram(GLuint(program));
    gl.BindBuffer(GL_ARRAY_BUFFER, GLuint(array_buffer));
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(element_buffer));
    if (!texcoord_on) gl.DisableVertexAttribArray(kTexCoord);
    if (!sameBlend(drawn_blend)) {
      gl.BlendFuncSeparate(GLenum(blend[0]), GLenum(blend[1]), GLenum(blend[2]), GLenum(blend[3]));
      gl.BlendEquationSeparate(GLenum(blend[4]), GLenum(blend[5]));
    }
    // Blending is switched only when the batch needed the opposite of what was set; if both agree,
    // draw() left it alone.
    if (!blend_on && drawn_blended) gl.Disable(GL_BLEND);
    if (blend_on && !drawn_blended) gl.Enable(GL_BLEND);
    if (scissor_on) gl.Enable(GL_SCISSOR_TEST);
  }
};

/// Compiles one shader; empty + error line on failure.
GlObject compile(const GlApi& gl, GLenum type, const char* source) {
  GlObject shader = GlObject::shader(gl, type);
  if (!shader) return {};
  gl.ShaderSource(shader.get(), 1, &source, nullptr);
  gl.CompileShader(shader.get());
  GLint ok = GL_FALSE;
  gl.GetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  // Zeroed, so the log prints as an empty string if GL writes nothing; longer logs are cut to fit.
  char info[512] = {};
  gl.GetShaderInfoLog(shader.get(), sizeof info, nullptr, info);
  logError("the renderer's %s shader does not compile: %s", type == GL_VERTEX_SHADER ? "vertex" : "fragment",
           info);
  return {};
}

}  // namespace

std::unique_ptr<GlQuadBatch> GlQuadBatch::create(SDL_Renderer* sdl, SDL_Texture* texture) {
#ifdef __EMSCRIPTEN__
  // The browser build keeps to SDL's own drawing.
  (void)sdl;
  (void)texture;
  return nullptr;
#else
  if (!sdl || !texture) return nullptr;
  SDL_RendererInfo info{};
  // The name has to be checked: SDL can bind textures for its desktop GL renderer too, but the
  // shaders and entry points here are for GL ES 2.
  if (SDL_GetRendererInfo(sdl, &info) != 0 || !info.name || std::strcmp(info.name, "opengles2") != 0)
    return nullptr;
  // Binding a texture through SDL makes its context current (and tells SDL what is bound).
  if (SDL_RenderFlush(sdl) != 0 || SDL_GL_BindTexture(texture, nullptr, nullptr) != 0) return nullptr;
  // Read only after the bind above has made SDL's context current; draw() later compares against
  // this handle.
  SDL_GLContext context = SDL_GL_GetCurrentContext();
  SDL_Window* window = SDL_RenderGetWindow(sdl);
  if (!context || !window) return nullptr;
  std::unique_ptr<GlQuadBatch> batch(new GlQuadBatch(sdl, window, context));
  // On failure the unique_ptr destroys the batch, and with it whatever GL objects were already
  // made.
  if (!batch->build()) return nullptr;
  return batch;
#endif
}

GlQuadBatch::GlQuadBatch(SDL_Renderer* sdl, SDL_Window* window, SDL_GLContext context)
    : sdl_(sdl), window_(window), context_(context) {}

// The body runs before the members are destroyed, so the right context is current when each
// GlObject releases its name. They call through gl_, which is declared before them and therefore
// outlives them.
GlQuadBatch::~GlQuadBatch() {
  // The objects belong to SDL's context: delete them there.
  if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
}

bool GlQuadBatch::build() {
  const char* missing = nullptr;
  if (!gl_.load(&missing)) {
    logError("the renderer draws through SDL only: %s is missing", missing);
    return false;
  }
  // GL keeps an error flag until it is read: one left from earlier calls would otherwise make the
  // check at the end of this method fail.
  while (gl_.GetError() != GL_NO_ERROR) {
  }
  // Both shaders are locals and go when build() returns; GL keeps an attached shader until its
  // program lets go of it.
  GlObject vertex = compile(gl_, GL_VERTEX_SHADER, kVertexShader);
  GlObject fragment = compile(gl_, GL_FRAGMENT_SHADER, kFragmentShader);
  program_ = GlObject::program(gl_);
  if (!vertex || !fragment || !program_) return false;
  gl_.AttachShader(program_.get(), vertex.get());
  gl_.AttachShader(program_.get(), fragment.get());
  // Attribute slots take effect at link time, so they must be bound before LinkProgram.
  gl_.BindAttribLocation(program_.get(), kPosition, "a_position");
  gl_.BindAttribLocation(program_.get(), kColor, "a_color");
  gl_.BindAttribLocation(program_.get(), kTexCoord, "a_texCoord");
  gl_.LinkProgram(program_.get());
  GLint linked = GL_FALSE;
  gl_.GetProgramiv(program_.get(), GL_LINK_STATUS, &linked);
  if (!linked) {
    char info[512] = {};
    gl_.GetProgramInfoLog(program_.get(), sizeof info, nullptr, info);
    logError("the renderer's program does not link: %s", info);
    return false;
  }
  projection_at_ = gl_.GetUniformLocation(program_.get(), "u_projection");
  GLint texture_at = gl_.GetUniformLocation(program_.get(), "u_texture");

  vertex_buffer_ = GlObject::buffer(gl_);
  quad_indices_ = GlObject::buffer(gl_);
  stream_indices_ = GlObject::buffer(gl_);
  if (!vertex_buffer_ || !quad_indices_ || !stream_indices_ || projection_at_ < 0) {
    logError("the renderer draws through SDL only: no GL buffers");
    return false;
  }
  // The last quad, 16383, ends at index 16383 * 4 + 3 = 65535, the largest a uint16_t holds; a
  // larger kQuadsPerDraw would wrap around.
  std::vector<uint16_t> quads;
  quads.reserve(size_t(kQuadsPerDraw) * 6);
  for (int q = 0; q < kQuadsPerDraw; ++q)
    for (int k : {0, 1, 2, 2, 1, 3}) quads.push_back(uint16_t(q * 4 + k));

  GLint program = 0, element_buffer = 0;
  gl_.GetIntegerv(GL_CURRENT_PROGRAM, &program);
  gl_.GetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &element_buffer);
  gl_.UseProgram(program_.get());
  // Uniforms go to the program in use and stay with it, so the sampler is set to texture unit 0
  // just once.
  gl_.Uniform1i(texture_at, 0);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad_indices_.get());
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof quads[0]), quads.data(),
                 GL_STATIC_DRAW);
  // SDL's own bindings are put back before the error check, so they are restored on the failing
  // path as well.
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(element_buffer));
  gl_.UseProgram(GLuint(program));
  if (GLenum error = gl_.GetError(); error != GL_NO_ERROR) {
    logError("the renderer draws through SDL only: GL error 0x%x while setting up", error);
    return false;
  }
  index_scratch_.reserve(size_t(kQuadsPerDraw) * 6);
  return true;
}

// Runs before any GL call is made for the batch. For other triangles it also fills index_scratch_,
// which submit() reads, so the two must see the same batch.
bool GlQuadBatch::accepts(SDL_Texture* texture, const SDL_Vertex* vertices, int vertex_count,
                          const int* indices, int index_count, bool quads) {
  // What SDL would refuse or draw nothing of, and what it converts on the way, stays with SDL.
  if (!texture || !vertices || vertex_count < 3 || index_count <= 0 || index_count % 3 != 0) return false;
  // Quads need exactly 4 vertices for every 6 indices, so 12 indices go with 8 vertices. Other
  // triangles are limited by their 16-bit indices; quads are not, because submit() splits them
  // into several draws.
  if (quads ? index_count % 6 != 0 || vertex_count != index_count / 6 * 4 : vertex_count > 65536)
    return false;
  for (int i = 0; i < vertex_count; ++i) {
    const SDL_FPoint uv = vertices[i].tex_coord;
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1)) return false;
  }
  if (!quads && !stageIndices(indices, index_count, vertex_count)) return false;
  if (SDL_RenderIsClipEnabled(sdl_)) return false;
#if defined(__IPHONEOS__) || defined(__TVOS__) || defined(__ANDROID__)
  // There SDL draws nothing while the window is hidden.
  if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) return false;
#endif
  float scale_x = 1, scale_y = 1;
  SDL_RenderGetScale(sdl_, &scale_x, &scale_y);
  // The vertices go up unscaled, so another render scale would put them in the wrong place.
  if (scale_x != 1 || scale_y != 1) return false;
  Uint32 format = 0;
  return SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) == 0 &&
         format == SDL_PIXELFORMAT_ABGR8888;
}

bool GlQuadBatch::currentView(View& view) const {
  view.target = SDL_GetRenderTarget(sdl_);
  Uint32 target_format = SDL_PIXELFORMAT_ABGR8888;
  if (view.target && (SDL_QueryTexture(view.target, &target_format, nullptr, nullptr, nullptr) != 0 ||
                      target_format != SDL_PIXELFORMAT_ABGR8888))
    return false;
  SDL_RenderGetViewport(sdl_, &view.viewport);
  // An empty viewport is refused here because place() divides by both sizes.
  return view.viewport.w > 0 && view.viewport.h > 0;
}

void GlQuadBatch::place(const View& view) {
  // The viewport and projection SDL sets for this target: the window's rows count from the bottom.
  const SDL_Rect& viewport = view.viewport;
  // In a window 720 pixels high, a viewport at y 100 with height 200 starts at GL row 720 - 100 -
  // 200 = 420. A target texture keeps y as it is.
  int gl_y = viewport.y;
  if (!view.target) {
    int drawable_w = 0, drawable_h = 0;
    SDL_GL_GetDrawableSize(window_, &drawable_w, &drawable_h);
    gl_y = drawable_h - viewport.y - viewport.h;
  }
  std::array<float, 16> projection{};
  // Column-major, with the translation in 12 and 13. At width 800, x = 400 gives 400 * 2 / 800 - 1
  // = 0, the centre. In a window y = 0 maps to +1, the top; in a target it maps to -1.
  projection[0] = 2.0f / float(viewport.w);
  projection[5] = (view.target ? 2.0f : -2.0f) / float(viewport.h);
  projection[12] = -1.0f;
  projection[13] = view.target ? -1.0f : 1.0f;
  projection[15] = 1.0f;
  // The program remembers its uniform, so an unchanged matrix is not sent again. projection_
  // starts all zero and element 15 here is 1, so the first call does send it.
  if (projection != projection_) {
    gl_.UniformMatrix4fv(projection_at_, 1, GL_FALSE, projection.data());
    projection_ = projection;
  }
  gl_.Viewport(viewport.x, gl_y, viewport.w, viewport.h);
}

void GlQuadBatch::submit(const SDL_Vertex* vertices, int vertex_count, int index_count, bool quads) {
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertex_buffer_.get());
  // Each batch replaces the buffer's whole storage, which lets the driver hand out fresh memory
  // instead of waiting for earlier draws that still read the old.
  gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(vertex_count) * sizeof(SDL_Vertex)), vertices,
                 GL_STREAM_DRAW);
  auto point = [&](size_t first_vertex) {
    const size_t at = first_vertex * sizeof(SDL_Vertex);
    const GLsizei stride = sizeof(SDL_Vertex);
    // With a buffer bound, GL takes this pointer as a byte offset into it, so vertex_buffer_ must
    // be bound whenever point() runs.
    auto offset = [&](size_t member) { return reinterpret_cast<const void*>(at + member); };
    gl_.VertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(SDL_Vertex, position)));
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
    gl_.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            offset(offsetof(SDL_Vertex, color)));
    gl_.VertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                            offset(offsetof(SDL_Vertex, tex_coord)));
  };
  if (quads) {
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad_indices_.get());
    const int quad_count = index_count / 6;
    // The shared indices start at 0 in every draw, so the attribute pointers move instead. With
    // 20000 quads, the first draw takes 16384 and the second the other 3616, starting at vertex
    // 65536.
    for (int first = 0; first < quad_count; first += kQuadsPerDraw) {
      const int count = std::min(kQuadsPerDraw, quad_count - first);
      point(size_t(first) * 4);
      gl_.DrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr);
    }
  } else {
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, stream_indices_.get());
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(index_scratch_.size() * sizeof(uint16_t)),
                   index_scratch_.data(), GL_STREAM_DRAW);
    point(0);
    gl_.DrawElements(GL_TRIANGLES, index_count, GL_UNSIGNED_SHORT, nullptr);
  }
}

void GlQuadBatch::detachCurrentTarget() {
  // Attaching texture 0 detaches the present one. This acts on whichever framebuffer is bound, so
  // it must be called while the target is still the current one in SDL's context.
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
}

bool GlQuadBatch::draw(SDL_Texture* texture, const BlendFunc& blend, const SDL_Vertex* vertices,
                       int vertex_count, const int* indices, int index_count, bool quads, bool opaque) {
  if (!accepts(texture, vertices, vertex_count, indices, index_count, quads)) return false;
  View view;
  if (!currentView(view)) return false;
  // SDL's queued work goes first; then its context must be the current one.
  if (SDL_RenderFlush(sdl_) != 0 || SDL_GL_GetCurrentContext() != context_) return false;
  // Bound after the flush, since SDL's queued draws may bind textures of their own.
  if (SDL_GL_BindTexture(texture, nullptr, nullptr) != 0) return false;

  SavedState saved;
  // Saved only now because the flush and the bind can both change GL state.
  saved.save(gl_);
  const GLint src = GLint(drawnBlendFactor(blend.src).gl), dst = GLint(drawnBlendFactor(blend.dst).gl);
  const GLint drawn_blend[6] = {src, dst, src, dst, GL_FUNC_ADD, GL_FUNC_ADD};
  gl_.UseProgram(program_.get());
  place(view);
  // No clip rectangle is set at this point, so a scissor test still on is left from earlier
  // drawing and would cut the batch.
  if (saved.scissor_on) gl_.Disable(GL_SCISSOR_TEST);
  if (!saved.blend_on && !opaque) gl_.Enable(GL_BLEND);
  if (saved.blend_on && opaque) gl_.Disable(GL_BLEND);
  if (!saved.sameBlend(drawn_blend)) {
    gl_.BlendFuncSeparate(GLenum(src), GLenum(dst), GLenum(src), GLenum(dst));
    gl_.BlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
  }
  if (!saved.texcoord_on) gl_.EnableVertexAttribArray(kTexCoord);
  // Not saved first: SDL keeps these two arrays on, so there is nothing to undo.
  gl_.EnableVertexAttribArray(kPosition);
  gl_.EnableVertexAttribArray(kColor);
  submit(vertices, vertex_count, index_count, quads);
  saved.restore(gl_, drawn_blend, !opaque);
  return true;
}

bool GlQuadBatch::stageIndices(const int* indices, int index_count, int vertex_count) {
  if (!indices) return false;
  index_scratch_.resize(size_t(index_count));
  for (int i = 0; i < index_count; ++i) {
    if (indices[i] < 0 || indices[i] >= vertex_count) return false;
    // The cast loses nothing: accepts() has already limited vertex_count to 65536, so an index
    // below it is at most 65535.
    index_scratch_[size_t(i)] = uint16_t(indices[i]);
  }
  return true;
}

}  // namespace gw
