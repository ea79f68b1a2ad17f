/*
 * Keeps the render state of one Stage3D layer and turns its draws into OpenGL ES 3 calls. Setters
 * mostly record values; drawTriangles binds the target, then applies program, vertex bindings,
 * textures and the remaining state, so GL sees settings only when something is drawn. A frame runs
 * from clear through the draws to present, after configureBackBuffer has set a size. The picture
 * goes straight into the window's framebuffer or into an offscreen back buffer, which present
 * copies to a front buffer for blitToWindow. Once lose() has run, calls guarded by checkAlive
 * raise.
 */
#include "platform/gpu/Context3D.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "platform/gpu/GpuWindow.h"
#include "platform/gpu/IndexBuffer3D.h"
#include "platform/gpu/PixelRows.h"
#include "platform/gpu/Program3D.h"
#include "platform/gpu/RectangleTexture.h"
#include "platform/gpu/SharedContext.h"
#include "platform/gpu/Stage3D.h"
#include "platform/gpu/Texture.h"
#include "platform/gpu/VertexBuffer3D.h"
#include "runtime/core/Error.h"

namespace platform::gpu {

RUNTIME_DEFINE_CLASS(Context3D, "platform.gpu::Context3D", c.base<events::EventDispatcher>())

namespace {

// GL values of the typed constants, in the enumerators' order.
template <typename E, size_t N>
uint32_t gl(const std::array<uint32_t, N>& table, E value) {
  // The enumerator's number is the index, so a table and its enum have to change together.
  return table[static_cast<size_t>(value)];
}

constexpr std::array<uint32_t, 10> kBlendFactors = {GL_DST_ALPHA,
                                                    GL_DST_COLOR,
                                                    GL_ONE,
                                                    GL_ONE_MINUS_DST_ALPHA,
                                                    GL_ONE_MINUS_DST_COLOR,
                                                    GL_ONE_MINUS_SRC_ALPHA,
                                                    GL_ONE_MINUS_SRC_COLOR,
                                                    GL_SRC_ALPHA,
                                                    GL_SRC_COLOR,
                                                    GL_ZERO};
constexpr std::array<uint32_t, 8> kCompareModes = {GL_ALWAYS, GL_EQUAL,  GL_GREATER, GL_GEQUAL,
                                                   GL_LESS,   GL_LEQUAL, GL_NEVER,   GL_NOTEQUAL};
constexpr std::array<uint32_t, 8> kStencilActions = {
    GL_DECR, GL_DECR_WRAP, GL_INCR, GL_INCR_WRAP, GL_INVERT, GL_KEEP, GL_REPLACE, GL_ZERO};
// NONE: culling off.
constexpr std::array<uint32_t, 4> kTriangleFaces = {GL_BACK, GL_FRONT, GL_FRONT_AND_BACK, 0};

// Anything but the two exact names raises, so a false result does mean "vertex".
bool isFragment(const std::string& programType) {
  if (programType != "vertex" && programType != "fragment")
    runtime::raise<runtime::ArgumentError>(
        "Parameter programType must be one of the accepted values.", 2008);
  return programType == "fragment";
}

void rangeError(const std::string& what) {
  runtime::raise<runtime::RangeError>(what);
}

// Asks the driver on each call. The size starts at 0, so a query that stores nothing makes the
// callers refuse every texture size.
int maxTextureSize() {
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  return size;
}

}  // namespace

// Needs a current GL context: glGetString returns null without one, and a std::string can't be
// built from null. The back buffer isn't created here, which is why drawing to it raises until
// configureBackBuffer has run.
Context3D::Context3D(Stage3D& stage3D, std::string profile)
    : stage3D_(&stage3D), profile_(std::move(profile)) {
  driverInfo_ = std::string("OpenGL ES ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                " (" + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ")";
  // ONE and ZERO replace the destination with the source, which equals no blending. That allows
  // applyState to leave blending enabled for every draw.
  blendSource_ = GL_ONE;
  blendDestination_ = GL_ZERO;
  depthFunc_ = GL_LESS;
  stencilFront_ = stencilBack_ = {GL_ALWAYS, GL_KEEP, GL_KEEP, GL_KEEP};
  // Four floats per register, all zero, in one block per stage whose size follows the profile.
  // constants() checks register ranges against the same maxConstants.
  vertexConstants_.assign(static_cast<size_t>(maxConstants(false)) * 4, 0.f);
  fragmentConstants_.assign(static_cast<size_t>(maxConstants(true)) * 4, 0.f);
  glGenVertexArrays(1, &vao_);
  glGenSamplers(8, samplers_.data());
}

Context3D::~Context3D() {
  lose();
}

// Gives up all GL objects and references, leaving an object that only reports itself disposed. A
// second call does nothing, so the destructor may follow dispose(). The GL names are deleted
// directly, so the context they belong to has to be current.
void Context3D::lose() {
  if (disposed_) return;
  disposed_ = true;
  driverInfo_ = "Disposed";
  // The list is moved out first, so a removeResource call made while the loop runs can't disturb
  // the iteration.
  auto resources = std::move(resources_);
  for (auto* r : resources) r->detach();
  glDeleteFramebuffers(1, &backFbo_);
  glDeleteFramebuffers(1, &frontFbo_);
  glDeleteRenderbuffers(1, &backColor_);
  glDeleteRenderbuffers(1, &backDepth_);
  glDeleteRenderbuffers(1, &frontColor_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteSamplers(8, samplers_.data());
  // GL ignores the name 0 in these delete calls, so buffers that were never created need no test
  // above. Zeroing the names afterwards keeps a stale one from being used again.
  backFbo_ = frontFbo_ = backColor_ = backDepth_ = frontColor_ = vao_ = 0;
  samplers_ = {};
  backWidth_ = backHeight_ = 0;
  offscreenAllocated_ = direct_ = false;
  presented_ = false;
  program_ = nullptr;
  target_ = nullptr;
  attributes_ = {};
  textures_ = {};
}

// The stage is asked for a new context only after this one has let go of its resources. On a
// context already disposed nothing happens, so `recreate` has no effect then.
void Context3D::dispose(bool recreate) {
  if (disposed_) return;
  lose();
  if (recreate) stage3D_->scheduleCreation();
}

void Context3D::removeResource(GpuResource* r) {
  std::erase(resources_, r);
}

void Context3D::checkAlive() const {
  if (disposed_) GpuResource::raiseDisposed();
}

// glGetError returns an error recorded at any time since it was last read, so the fault may lie in
// an earlier GL call than the one named in the message. With checking off the function returns at
// once and leaves recorded errors in place.
void Context3D::checkGl(const char* call) const {
  if (!errorChecking_) return;
  GLenum e = glGetError();
  if (e != GL_NO_ERROR)
    runtime::raise("GPU error 0x" +
                   [e] {
                     char b[16];
                     std::snprintf(b, sizeof b, "%04x", e);
                     return std::string(b);
                   }() +
                   " in " + call + ".");
}

// Bytes per pixel: 4 for the back colour, 4 for the front colour and 4 for depth with stencil. An
// 800x600 back buffer with depth counts as 480000 * 12 = 5760000 bytes. The figure comes from the
// configured size, whether or not the offscreen buffers exist.
double Context3D::totalGPUMemory() const {
  double total = static_cast<double>(backWidth_) * backHeight_ * (backDepthStencil_ ? 12 : 8);
  for (auto* r : resources_) total += static_cast<double>(r->gpuBytes());
  return total;
}

int Context3D::maxConstants(bool fragment) const {
  // Tests the prefix, so longer profile names that begin with "standard" count as well.
  bool standard = profile_.starts_with("standard");
  return fragment ? (standard ? 64 : 28) : (standard ? 250 : 128);
}

// The unnamed parameters are ignored. The new size and depth setting must be stored before
// canDrawToWindow, which compares them with the window.
void Context3D::configureBackBuffer(int width, int height, int, bool enableDepthAndStencil, bool) {
  checkAlive();
  GLint limit = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &limit);
  if (width < 1 || height < 1 || width > limit || height > limit)
    runtime::raise<runtime::ArgumentError>("Back buffer size " + std::to_string(width) + "x" +
                                           std::to_string(height) + " is out of range.");
  backWidth_ = width;
  backHeight_ = height;
  backDepthStencil_ = enableDepthAndStencil;
  // Forces new storage of the new size the next time the offscreen buffers are needed, even if the
  // GL names already exist.
  offscreenAllocated_ = false;
  direct_ = canDrawToWindow();
  if (!direct_) allocateOffscreen();
  // Keeps blitToWindow from showing the front buffer until a picture of the new size has been
  // presented.
  presented_ = false;
  checkGl("configureBackBuffer");
}

std::shared_ptr<SharedContext> Context3D::sharedContext() const {
  return stage3D_->window().sharedContext();
}

// Drawing directly saves the copy, but is possible only if the layer fills the window exactly:
// alone, at the origin, of equal size, and with a window that has alpha and, when asked for, depth
// and stencil. The answer can change whenever layers move or the window is resized, so clear()
// asks again.
bool Context3D::canDrawToWindow() const {
  const GpuWindow& window = stage3D_->window();
  return backWidth_ > 0 && window.hasAlpha() && window.isSoleLayer(*stage3D_) &&
         stage3D_->x() == 0 && stage3D_->y() == 0 && backWidth_ == window.width() &&
         backHeight_ == window.height() && (!backDepthStencil_ || window.hasDepthStencil());
}

// Creates the names once and reuses them; a later call after a resize only replaces the storage,
// whose contents are then undefined until cleared. It changes the framebuffer and renderbuffer
// bindings, so callers bind what they need afterwards.
void Context3D::allocateOffscreen() {
  if (offscreenAllocated_) return;
  offscreenAllocated_ = true;
  if (!backFbo_) {
    glGenFramebuffers(1, &backFbo_);
    glGenFramebuffers(1, &frontFbo_);
    glGenRenderbuffers(1, &backColor_);
    glGenRenderbuffers(1, &frontColor_);
  }
  auto storage = [&](GLuint fbo, GLuint rb, GLenum format, GLenum attachment) {
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glRenderbufferStorage(GL_RENDERBUFFER, format, backWidth_, backHeight_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, rb);
  };
  // The front buffer comes first so that backFbo_ is still bound when the branches below attach or
  // detach its depth buffer.
  storage(frontFbo_, frontColor_, GL_RGBA8, GL_COLOR_ATTACHMENT0);
  storage(backFbo_, backColor_, GL_RGBA8, GL_COLOR_ATTACHMENT0);
  if (backDepthStencil_) {
    if (!backDepth_) glGenRenderbuffers(1, &backDepth_);
    storage(backFbo_, backDepth_, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
  } else if (backDepth_) {
    // Runs when the buffer is configured again without depth. Detaching first keeps backFbo_ from
    // holding on to the old renderbuffer.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    glDeleteRenderbuffers(1, &backDepth_);
    backDepth_ = 0;
  }
}

// Returns 0, the window's own framebuffer, while drawing directly. Otherwise it allocates on
// demand, which matters when clear() finds that a layer that used to draw directly no longer can.
uint32_t Context3D::backFramebuffer() {
  if (direct_) return 0;
  allocateOffscreen();
  return backFbo_;
}

// Called by clear and drawTriangles, since setting a target only records it. The texture is tested
// again here because it may have been disposed after it was set.
void Context3D::bindTarget() {
  if (target_) {
    if (target_->isDisposed()) GpuResource::raiseDisposed();
    glBindFramebuffer(GL_FRAMEBUFFER, target_->framebuffer(targetDepthStencil_));
    glViewport(0, 0, target_->width(), target_->height());
    return;
  }
  if (!backWidth_)
    runtime::raise("The back buffer is not configured: call configureBackBuffer first.", 3600);
  // backFramebuffer() is evaluated before the bind takes place, so the bindings it changes while
  // allocating are overwritten here.
  glBindFramebuffer(GL_FRAMEBUFFER, backFramebuffer());
  glViewport(0, 0, backWidth_, backHeight_);
}

void Context3D::clear(double red, double green, double blue, double alpha, double depth,
                      uint32_t stencil, uint32_t mask) {
  checkAlive();
  // A frame starts with a clear: the layers may have changed since the last one.
  if (!target_ && backWidth_) direct_ = canDrawToWindow();
  portion_ = kFirstPortion;
  bindTarget();
  // glClear obeys the scissor rectangle and the write masks. The scissor is switched off and each
  // requested buffer's mask opened, so the whole target is cleared whatever the last draw left
  // behind. applyState sets these again before the next draw.
  glDisable(GL_SCISSOR_TEST);
  GLbitfield bits = 0;
  if (mask & Context3DClearMask::COLOR) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
                 static_cast<float>(alpha));
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (mask & Context3DClearMask::DEPTH) {
    glDepthMask(GL_TRUE);
    glClearDepthf(static_cast<float>(depth));
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  if (mask & Context3DClearMask::STENCIL) {
    glStencilMask(0xff);
    glClearStencil(static_cast<GLint>(stencil));
    bits |= GL_STENCIL_BUFFER_BIT;
  }
  glClear(bits);
  checkGl("clear");
}

// Takes effect at the next clear or draw, when bindTarget runs; the same holds for
// setRenderToTexture.
void Context3D::setRenderToBackBuffer() {
  checkAlive();
  target_ = nullptr;
}

// The unnamed parameters are ignored. The depth choice is kept per call rather than per texture,
// and applyState also uses it to decide whether depth and stencil tests run.
void Context3D::setRenderToTexture(const runtime::Ref<TextureBase>& texture,
                                   bool enableDepthAndStencil, int, int, int) {
  checkAlive();
  if (!texture) runtime::raise<runtime::ArgumentError>("Parameter texture must be non-null.", 2007);
  if (texture->isDisposed()) GpuResource::raiseDisposed();
  target_ = texture;
  targetDepthStencil_ = enableDepthAndStencil;
}

void Context3D::setScissorRectangle(double x, double y, double width, double height) {
  checkAlive();
  // Fractions are cut towards zero, so 10.9 becomes 10 and -3.5 becomes -3; NaN and infinities
  // count as 0. A negative width or height turns into 0, which lets no pixel through, because GL
  // rejects negative sizes.
  auto t = [](double v) { return std::isfinite(v) ? static_cast<int>(std::trunc(v)) : 0; };
  scissor_ = std::array<int, 4>{t(x), t(y), std::max(0, t(width)), std::max(0, t(height))};
}

void Context3D::setScissorRectangle(std::nullptr_t) {
  checkAlive();
  scissor_.reset();
}

// A null rectangle switches the scissor off, while an empty one stays on and hides everything.
void Context3D::setScissorRectangle(const runtime::Ref<geom::Rectangle>& rectangle) {
  if (!rectangle) return setScissorRectangle(nullptr);
  setScissorRectangle(rectangle->x, rectangle->y, rectangle->width, rectangle->height);
}

void Context3D::setBlendFactors(const std::string& sourceFactor,
                                const std::string& destinationFactor) {
  checkAlive();
  const auto& names = Context3DBlendFactor::names;
  // Both names are parsed before the typed overload stores either factor.
  setBlendFactors(names.parse(sourceFactor, "sourceFactor"),
                  names.parse(destinationFactor, "destinationFactor"));
}

void Context3D::setBlendFactors(BlendFactor sourceFactor, BlendFactor destinationFactor) {
  checkAlive();
  blendSource_ = gl(kBlendFactors, sourceFactor);
  blendDestination_ = gl(kBlendFactors, destinationFactor);
}

void Context3D::setDepthTest(bool depthMask, const std::string& passCompareMode) {
  checkAlive();
  setDepthTest(depthMask, Context3DCompareMode::names.parse(passCompareMode, "passCompareMode"));
}

// Only takes effect on targets that have depth; applyState turns the test off for others.
void Context3D::setDepthTest(bool depthMask, CompareMode passCompareMode) {
  checkAlive();
  depthFunc_ = gl(kCompareModes, passCompareMode);
  depthMask_ = depthMask;
}

void Context3D::setCulling(const std::string& triangleFaceToCull) {
  checkAlive();
  setCulling(Context3DTriangleFace::names.parse(triangleFaceToCull, "triangleFaceToCull"));
}

void Context3D::setCulling(TriangleFace triangleFaceToCull) {
  checkAlive();
  // A value of 0 stands for no culling and is tested as such in applyState.
  cullFace_ = gl(kTriangleFaces, triangleFaceToCull);
}

void Context3D::setStencilActions(const std::string& face, const std::string& compare,
                                  const std::string& bothPass, const std::string& depthFail,
                                  const std::string& depthPassStencilFail) {
  checkAlive();
  const auto& actions = Context3DStencilAction::names;
  setStencilActions(Context3DTriangleFace::names.parse(face, "triangleFace"),
                    Context3DCompareMode::names.parse(compare, "compareMode"),
                    actions.parse(bothPass, "actionOnBothPass"),
                    actions.parse(depthFail, "actionOnDepthFail"),
                    actions.parse(depthPassStencilFail, "actionOnDepthPassStencilFail"));
}

void Context3D::setStencilActions(TriangleFace face, CompareMode compare, StencilAction bothPass,
                                  StencilAction depthFail, StencilAction depthPassStencilFail) {
  checkAlive();
  // StencilState follows the argument order of glStencilOpSeparate: stencil fails, depth fails,
  // both pass. The parameters arrive in the opposite order, so they are swapped round here.
  StencilState s{gl(kCompareModes, compare), gl(kStencilActions, depthPassStencilFail),
                 gl(kStencilActions, depthFail), gl(kStencilActions, bothPass)};
  // FRONT_AND_BACK satisfies both tests; a single face leaves the other one's state as it was.
  if (face == TriangleFace::FRONT || face == TriangleFace::FRONT_AND_BACK) stencilFront_ = s;
  if (face == TriangleFace::BACK || face == TriangleFace::FRONT_AND_BACK) stencilBack_ = s;
}

void Context3D::setStencilReferenceValue(uint32_t referenceValue, uint32_t readMask,
                                         uint32_t writeMask) {
  checkAlive();
  // The stencil buffer has 8 bits, so higher bits are dropped: 0x1ff becomes 0xff.
  stencilRef_ = referenceValue & 0xff;
  stencilRead_ = readMask & 0xff;
  stencilWrite_ = writeMask & 0xff;
}

// Null is accepted and removes the program; a draw then raises in applyProgram. Vertex bindings
// and textures stay set when the program changes.
void Context3D::setProgram(const runtime::Ref<Program3D>& program) {
  checkAlive();
  if (program && program->isDisposed()) GpuResource::raiseDisposed();
  program_ = program;
}

// Checks the range and hands out the register file of one stage for the caller to write to. First
// register 126 with a count of 4 is refused where the limit is 128.
std::vector<float>& Context3D::constants(const std::string& programType, int firstRegister,
                                         int count) {
  checkAlive();
  bool fragment = isFragment(programType);
  if (firstRegister < 0 || count < 0 || firstRegister + count > maxConstants(fragment))
    rangeError("Constant registers " + std::to_string(firstRegister) + " to " +
               std::to_string(firstRegister + count - 1) + " are out of range.");
  // Raised before the caller writes, on the understanding that it writes at once. applyProgram
  // compares this number to decide whether a program needs its constants uploaded; code that
  // changed the files without passing through here would not reach the shader.
  ++constantsVersion_;
  return fragment ? fragmentConstants_ : vertexConstants_;
}

namespace {

// Copies whole registers of `data` into the register file, converting to float.
template <class T>
void copyRegisters(Context3D& context, const std::string& programType, int firstRegister,
                   std::span<const T> data, int numRegisters,
                   std::vector<float>& (Context3D::*constants)(const std::string&, int, int)) {
  // A negative count means as many whole registers as the data holds: 10 values give 2 registers
  // and the last two values are ignored.
  int count = numRegisters < 0 ? static_cast<int>(data.size() / 4) : numRegisters;
  // Tested before the register file is requested, so data that is too short leaves both the
  // constants and their version unchanged.
  if (static_cast<size_t>(count) * 4 > data.size())
    rangeError("The vector holds fewer than " + std::to_string(count) + " registers.");
  auto& file = (context.*constants)(programType, firstRegister, count);
  std::transform(data.begin(), data.begin() + count * 4, file.begin() + firstRegister * 4,
                 [](T v) { return static_cast<float>(v); });
}

}  // namespace

void Context3D::setProgramConstantsFromVector(const std::string& programType, int firstRegister,
                                              std::span<const double> data, int numRegisters) {
  copyRegisters(*this, programType, firstRegister, data, numRegisters, &Context3D::constants);
}

void Context3D::setProgramConstantsFromVector(const std::string& programType, int firstRegister,
                                              std::span<const float> data, int numRegisters) {
  copyRegisters(*this, programType, firstRegister, data, numRegisters, &Context3D::constants);
}

void Context3D::setProgramConstantsFromMatrix(const std::string& programType, int firstRegister,
                                              std::span<const double, 16> rawData,
                                              bool transposedMatrix) {
  // The matrix fills four consecutive registers, and constants() checks all four before the first
  // is written.
  auto& file = constants(programType, firstRegister, 4);
  // k is the register and c its component. Component 2 of the second register comes from
  // rawData[6], or from rawData[9] when transposed.
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 4; ++c)
      file[static_cast<size_t>((firstRegister + k) * 4 + c)] =
          static_cast<float>(transposedMatrix ? rawData[c * 4 + k] : rawData[k * 4 + c]);
}

void Context3D::setProgramConstantsFromMatrix(const std::string& programType, int firstRegister,
                                              const runtime::Ref<geom::Matrix3D>& matrix,
                                              bool transposedMatrix) {
  // The fixed-size span requires that rawData() holds 16 values, since its constructor doesn't
  // test that at run time.
  setProgramConstantsFromMatrix(programType, firstRegister,
                                std::span<const double, 16>(matrix->rawData()), transposedMatrix);
}

void Context3D::setVertexBufferAt(int index, const runtime::Ref<VertexBuffer3D>& buffer,
                                  int bufferOffset, const std::string& format) {
  checkAlive();
  // Unbinding ignores the format.
  setVertexBufferAt(index, buffer, bufferOffset,
                    buffer ? Context3DVertexBufferFormat::names.parse(format, "format")
                           : VertexBufferFormat::FLOAT_4);
}

void Context3D::setVertexBufferAt(int index, const runtime::Ref<VertexBuffer3D>& buffer,
                                  int bufferOffset, VertexBufferFormat format) {
  checkAlive();
  if (index < 0 || index > 7)
    rangeError("Vertex attribute " + std::to_string(index) + " is out of range.");
  // A null buffer clears the slot whatever the offset. A draw then fails only if the program reads
  // that attribute.
  if (!buffer) {
    attributes_[static_cast<size_t>(index)] = {};
    return;
  }
  // Indexed by the format's enumerator, so the order has to match the enum.
  static constexpr std::array<int, 5> components = {4, 1, 2, 3, 4};
  Binding b;
  b.buffer = buffer;
  b.offset = bufferOffset;
  b.bytes = format == VertexBufferFormat::BYTES_4;
  b.components = components[static_cast<size_t>(format)];
  // Offsets count 32-bit values, and four bytes fit into one of them. With 6 values per vertex,
  // three floats may start at offset 3 but not at 4, while a four-byte attribute may start at 5.
  int size = b.bytes ? 1 : b.components;
  if (bufferOffset < 0 || bufferOffset + size > buffer->data32PerVertex())
    rangeError("Buffer offset " + std::to_string(bufferOffset) + " is out of range.");
  attributes_[static_cast<size_t>(index)] = std::move(b);
}

// Null empties the slot. Whether the texture is still usable, and whether the program needs one
// here, is decided at draw time in applyTextures.
void Context3D::setTextureAt(int sampler, const runtime::Ref<TextureBase>& texture) {
  checkAlive();
  if (sampler < 0 || sampler > 7)
    rangeError("Sampler " + std::to_string(sampler) + " is out of range.");
  textures_[static_cast<size_t>(sampler)] = texture;
}

// Sets every piece of fixed-function state on each draw, so nothing left behind by a clear, a
// present or other users of the GL context carries over. It relies on target_ being the one
// bindTarget has just bound.
void Context3D::applyState() {
  if (scissor_) {
    auto [x, y, w, h] = *scissor_;
    // The back buffer's rows run bottom-up in GL; texture targets are drawn flipped already.
    int glY = target_ ? y : backHeight_ - (y + h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, glY, w, h);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glEnable(GL_BLEND);
  glBlendFunc(blendSource_, blendDestination_);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Both tests are switched off together without a depth buffer, so depth and stencil settings
  // stay recorded but have no effect on such a target.
  bool hasDepth = target_ ? targetDepthStencil_ : backDepthStencil_;
  if (hasDepth) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(depthFunc_);
    glDepthMask(depthMask_ ? GL_TRUE : GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    // Front and back keep their own function and actions but share the reference value and both
    // masks.
    for (auto [face, s] : {std::pair{GL_FRONT, stencilFront_}, std::pair{GL_BACK, stencilBack_}}) {
      glStencilFuncSeparate(face, s.func, static_cast<GLint>(stencilRef_), stencilRead_);
      glStencilOpSeparate(face, s.fail, s.depthFail, s.pass);
    }
    glStencilMask(stencilWrite_);
  } else {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
  }
  if (cullFace_) {
    glEnable(GL_CULL_FACE);
    glCullFace(cullFace_);
    // Clockwise on screen is the front; the flip into textures reverses GL's winding.
    glFrontFace(target_ ? GL_CCW : GL_CW);
  } else {
    glDisable(GL_CULL_FACE);
  }
}

// Must run before the vertex bindings and textures are applied, because those read program_
// without testing it. glUseProgram comes ahead of the uniforms, since glUniform calls write to the
// current program.
void Context3D::applyProgram() {
  if (!program_) runtime::raise("A program must be set before drawing.", 3600);
  if (program_->isDisposed()) GpuResource::raiseDisposed();
  if (!program_->program_) runtime::raise("The program has not been uploaded.", 3600);
  glUseProgram(program_->program_);
  // Set on every draw because the same program may draw to a texture and to the back buffer in
  // turn.
  glUniform1f(program_->yFlipLocation_, target_ ? -1.f : 1.f);
  // GL keeps uniform values per program, so each program remembers the version it last received.
  // Switching between two programs with unchanged constants uploads nothing, while one changed
  // register sends both stages' constants again.
  if (program_->constantsVersion_ != constantsVersion_) {
    program_->constantsVersion_ = constantsVersion_;
    if (program_->info_.vertexConstants)
      glUniform4fv(program_->vcLocation_, program_->info_.vertexConstants, vertexConstants_.data());
    if (program_->info_.fragmentConstants)
      glUniform4fv(program_->fcLocation_, program_->info_.fragmentConstants,
                   fragmentConstants_.data());
  }
}

// Walks all 8 slots, guided by what the program reads rather than by what is bound. Buffers bound
// to slots it doesn't read are ignored, even disposed ones.
void Context3D::applyVertexBindings() {
  glBindVertexArray(vao_);
  for (GLuint i = 0; i < 8; ++i) {
    const Binding& b = attributes_[i];
    bool used = program_->info_.attributes & (1u << i);
    if (!used) {
      // The vertex array object is reused for every draw, so an array enabled for an earlier
      // program has to be turned off.
      glDisableVertexAttribArray(i);
      continue;
    }
    if (!b.buffer)
      runtime::raise("The program reads va" + std::to_string(i) + " but no vertex buffer is set.",
                     3600);
    if (b.buffer->isDisposed()) GpuResource::raiseDisposed();
    // glVertexAttribPointer takes the buffer from this binding, so the two calls belong together.
    glBindBuffer(GL_ARRAY_BUFFER, b.buffer->buffer_);
    // GL wants stride and offset in bytes: 6 values per vertex and offset 3 give a stride of 24
    // and an offset of 12. Byte attributes are normalised, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(i, b.components, b.bytes ? GL_UNSIGNED_BYTE : GL_FLOAT,
                          b.bytes ? GL_TRUE : GL_FALSE, b.buffer->data32PerVertex() * 4,
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(b.offset) * 4));
    glEnableVertexAttribArray(i);
  }
}

// Texture unit i serves register fs i. The unit is made active first because glBindTexture works
// on the active unit, and the loop leaves the last unit active.
void Context3D::applyTextures() {
  for (GLuint i = 0; i < 8; ++i) {
    const auto& sampler = program_->info_.samplers[i];
    glActiveTexture(GL_TEXTURE0 + i);
    if (!sampler) {
      // Units the program doesn't sample are emptied, so a texture from an earlier draw doesn't
      // stay bound there while it may be the render target.
      glBindTexture(GL_TEXTURE_2D, 0);
      glBindSampler(i, 0);
      continue;
    }
    const auto& texture = textures_[i];
    if (!texture)
      runtime::raise("The program samples fs" + std::to_string(i) + " but no texture is set.",
                     3600);
    if (texture->isDisposed()) GpuResource::raiseDisposed();
    // Only 2D textures are bound here, so a program that declares another kind is stopped before
    // drawing.
    if (sampler->dimension() != 0)
      runtime::raise("Sampler fs" + std::to_string(i) + " needs a cube or 3D texture.", 3600);
    glBindTexture(GL_TEXTURE_2D, texture->sampledName());
    // Sampler state comes from the program's sampler token, not from the texture.
    GLuint s = samplers_[i];
    GLenum filter = sampler->linear() ? GL_LINEAR : GL_NEAREST;
    // Magnification never uses mip levels, so only the minifying filter depends on them. Mip 0
    // keeps the plain filter and reads the base level alone; linear with mip 2 blends within two
    // levels and between them.
    GLenum minFilter = filter;
    if (sampler->mip() == 1)
      minFilter = sampler->linear() ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    if (sampler->mip() == 2)
      minFilter = sampler->linear() ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    GLenum wrap = sampler->repeat() ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filter));
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
    // A bound sampler object overrides the texture's own parameters, so one texture can be sampled
    // differently by two programs, or through two units of one program.
    glBindSampler(i, s);
  }
}

// The range is checked before GL is touched. The target comes first so that a missing back buffer
// raises early, and the program precedes everything that reads its info. Vertex and index data
// must stay undisposed until the call.
void Context3D::drawTriangles(IndexBuffer3D& indexBuffer, int firstIndex, int numTriangles) {
  checkAlive();
  if (indexBuffer.isDisposed()) GpuResource::raiseDisposed();
  // A negative count draws all whole triangles from firstIndex on: with 100 indices and firstIndex
  // 11, 89 remain and 87 are drawn.
  int count = numTriangles < 0 ? (indexBuffer.numIndices() - firstIndex) / 3 * 3 : numTriangles * 3;
  if (firstIndex < 0 || firstIndex + count > indexBuffer.numIndices())
    rangeError("The triangles exceed the index buffer.");
  bindTarget();
  applyProgram();
  applyVertexBindings();
  applyTextures();
  applyState();
  // The index buffer binding is part of the vertex array object, so this has to follow
  // applyVertexBindings, which binds vao_.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer.buffer_);
  // Handed over in portions: a driver that rasterises on other threads starts on each portion
  // while the next is being prepared, instead of on the whole frame at its end.
  for (int done = 0; done < count;) {
    const int indices = std::min(count - done, (portion_ - trianglesSinceFlush_) * 3);
    // Indices are 16 bits wide, so the position is doubled to get a byte offset: index 30 lies at
    // byte 60.
    glDrawElements(GL_TRIANGLES, indices, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndex + done) * 2));
    done += indices;
    // The count carries over from one draw call to the next, so many small draws share a flush.
    trianglesSinceFlush_ += indices / 3;
    if (trianglesSinceFlush_ >= portion_) {
      glFlush();
      trianglesSinceFlush_ = 0;
      portion_ = std::min(portion_ * 2, kLargestPortion);
    }
  }
  // Keeps index buffer bindings made elsewhere from changing vao_.
  glBindVertexArray(0);
  checkGl("drawTriangles");
}

// Marks the picture as finished and asks the window to show it; composing the layers happens
// later, through blitToWindow. When drawing directly the picture is already in the window's
// framebuffer and there is nothing to copy.
void Context3D::present() {
  checkAlive();
  if (!backWidth_)
    runtime::raise("The back buffer is not configured: call configureBackBuffer first.", 3600);
  if (!direct_) {
    // Kept apart so that the window composes the last presented picture of every layer.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backFramebuffer());
    // Bound after the read side, because backFramebuffer() may allocate and would replace both
    // bindings; frontFbo_ also has its name only from then on.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frontFbo_);
    // A blit is clipped by the scissor rectangle, and the last draw may have left one enabled.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, backWidth_, backHeight_, 0, 0, backWidth_, backHeight_,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  presented_ = true;
  stage3D_->window().requestPresent();
  checkGl("present");
}

// Copies the last presented picture into the window. It does nothing before the first present, and
// nothing for a layer that draws directly. Later draws don't show until the next present, since
// they go to the back buffer.
void Context3D::blitToWindow(int windowHeight) const {
  if (disposed_ || !presented_ || direct_) return;
  int x = static_cast<int>(stage3D_->x()), y = static_cast<int>(stage3D_->y());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frontFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The stage's y runs down from the top while GL's runs up. In a window 600 high, a layer at y 50
  // with a height of 200 covers GL rows 350 to 550.
  glBlitFramebuffer(0, 0, backWidth_, backHeight_, x, windowHeight - y - backHeight_,
                    x + backWidth_, windowHeight - y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Reads from the back buffer, so it sees what has been drawn since the last clear, presented or
// not. Only the overlap of both sizes is copied; the rest of the destination stays as it was.
void Context3D::drawToBitmapData(uint8_t* bgra, int width, int height, int stride) {
  checkAlive();
  if (!backWidth_)
    runtime::raise("The back buffer is not configured: call configureBackBuffer first.", 3600);
  if (!bgra)
    runtime::raise<runtime::ArgumentError>("Parameter destination must be non-null.", 2007);
  int w = std::min(width, backWidth_), h = std::min(height, backHeight_);
  if (w <= 0 || h <= 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, backFramebuffer());
  // The full height is passed next to the clipped one because GL counts rows from the bottom: with
  // 600 rows, the top one is row 599.
  PixelRows::readTopFirst(backHeight_, w, h, bgra, stride);
  checkGl("drawToBitmapData");
}

void Context3D::drawToBitmapData(const runtime::Ref<display::BitmapData>& destination) {
  if (!destination)
    runtime::raise<runtime::ArgumentError>("Parameter destination must be non-null.", 2007);
  drawToBitmapData(destination->mutablePixels(), destination->width(), destination->height(),
                   destination->stride());
  // Comes after the pixels are written, so that whoever reacts to the change finds the new
  // picture.
  destination->changed();
}

runtime::Ref<Program3D> Context3D::createProgram() {
  checkAlive();
  return runtime::make<Program3D>(*this);
}

runtime::Ref<VertexBuffer3D> Context3D::createVertexBuffer(int numVertices, int data32PerVertex) {
  checkAlive();
  // Indices are 16 bits wide, so with at most 65535 vertices the highest index needed is 65534.
  if (numVertices < 1 || numVertices > 65535 || data32PerVertex < 1 || data32PerVertex > 64)
    rangeError("Vertex buffer of " + std::to_string(numVertices) + " vertices of " +
               std::to_string(data32PerVertex) + " values is out of range.");
  return runtime::make<VertexBuffer3D>(*this, numVertices, data32PerVertex);
}

runtime::Ref<IndexBuffer3D> Context3D::createIndexBuffer(int numIndices) {
  checkAlive();
  // The limit is 1048575 indices. It is independent of the vertex limit, as indices may repeat.
  if (numIndices < 1 || numIndices > 0xfffff)
    rangeError("Index buffer of " + std::to_string(numIndices) + " indices is out of range.");
  return runtime::make<IndexBuffer3D>(*this, numIndices);
}

runtime::Ref<Texture> Context3D::createTexture(int width, int height, const std::string& format,
                                               bool optimizeForRenderToTexture,
                                               int streamingLevels) {
  checkAlive();
  return createTexture(width, height, Context3DTextureFormat::names.parse(format, "format"),
                       optimizeForRenderToTexture, streamingLevels);
}

runtime::Ref<Texture> Context3D::createTexture(int width, int height, TextureFormat format, bool,
                                               int streamingLevels) {
  checkAlive();
  // A power of two has a single bit set: 64 & 63 is 0, but 96 & 95 is 64. The test for v > 0 is
  // needed because 0 would pass the bit test.
  auto pow2 = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
  if (!pow2(width) || !pow2(height) || width > maxTextureSize() || height > maxTextureSize())
    runtime::raise<runtime::ArgumentError>("Texture size " + std::to_string(width) + "x" +
                                           std::to_string(height) +
                                           " must be a power of two within the GPU's limit.");
  // A streaming request is refused rather than ignored, whereas the unnamed render-to-texture hint
  // has no effect.
  if (streamingLevels != 0)
    runtime::raise<runtime::ArgumentError>("Streaming levels are not supported.");
  return runtime::make<Texture>(*this, width, height, format);
}

runtime::Ref<RectangleTexture> Context3D::createRectangleTexture(int width, int height,
                                                                 const std::string& format,
                                                                 bool optimizeForRenderToTexture) {
  checkAlive();
  return createRectangleTexture(width, height,
                                Context3DTextureFormat::names.parse(format, "format"),
                                optimizeForRenderToTexture);
}

// Takes any size from 1 up to the GPU's limit, with no need for powers of two, but only the BGRA
// format. The unnamed hint is ignored.
runtime::Ref<RectangleTexture> Context3D::createRectangleTexture(int width, int height,
                                                                 TextureFormat format, bool) {
  checkAlive();
  if (format != TextureFormat::BGRA)
    runtime::raise<runtime::ArgumentError>("Parameter format must be one of the accepted values.",
                                           2008);
  if (width < 1 || height < 1 || width > maxTextureSize() || height > maxTextureSize())
    runtime::raise<runtime::ArgumentError>("Texture size " + std::to_string(width) + "x" +
                                           std::to_string(height) + " is out of range.");
  return runtime::make<RectangleTexture>(*this, width, height, format);
}

}  // namespace platform::gpu
