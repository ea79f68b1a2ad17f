/*
 * Turns a walk over the display tree into batched GPU draw calls. Callers build up a model-view
 * matrix, blend mode and clip rectangle, then hand over quads, which gather in the current quad
 * batch until a state change, a new projection, clip or render target, or an explicit
 * finishQuadBatch draws them. The GPU context comes from the current Engine instance rather than
 * from a member. nextFrame resets the per-frame state without drawing, so quads still pending must
 * be finished before it. The rest sets blend factors, clears the target, assembles shader programs
 * and builds texture sampling flags.
 */
#include "engine/core/RenderSupport.h"

#include "engine/agal/AgalAssembler.h"
#include "engine/core/Engine.h"
#include "engine/display/BlendMode.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/errors/MissingContextError.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/TextureSmoothing.h"
#include "engine/utils/Color.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/RectangleUtil.h"
#include "platform/gpu/Context3D.h"
#include "platform/gpu/Context3DProgramType.h"
#include "platform/gpu/Program3D.h"
#include "platform/gpu/TextureBase.h"
#include "runtime/core/Error.h"

namespace engine::core {

using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Ref;
using utils::MatrixUtil;

RUNTIME_DEFINE_CLASS(RenderSupport, "engine.core::RenderSupport",
                     c.factory<>()
                         .accessor("drawCount", &RenderSupport::drawCount)
                         .accessor("blendMode", &RenderSupport::blendMode,
                                   &RenderSupport::setBlendMode))

namespace {

// Working storage for applyClipRect, overwritten on every call, so nothing in it may be kept
// between calls.
struct Scratch {
  Point point;
  Rectangle clipRect, bufferRect, scissorRect;
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

// One assembler shared by every assembleAgal call. Its error text is read straight after each
// assemble, before the next one runs.
agal::AgalAssembler& assembler() {
  static Ref<agal::AgalAssembler> a = runtime::make<agal::AgalAssembler>(false);
  return *a;
}

}  // namespace

RenderSupport::RenderSupport()
    : projectionMatrix_(runtime::make<Matrix>()),
      modelViewMatrix_(runtime::make<Matrix>()),
      mvpMatrix_(runtime::make<Matrix>()),
      mvpMatrix3D_(runtime::make<platform::geom::Matrix3D>()) {
  // A batch must exist before the projection is set, because that call reaches finishQuadBatch,
  // which indexes the list.
  quadBatches_.push_back(runtime::make<display::QuadBatch>());
  setOrthographicProjection(0, 0, 400, 300);
}

RenderSupport::~RenderSupport() = default;

void RenderSupport::dispose() {
  for (auto& batch : quadBatches_) batch->dispose();
}

// Maps the given rectangle to clip space, with y pointing down. With 0, 0, 400, 300 the point (0,
// 0) becomes (-1, 1) and (400, 300) becomes (1, -1). Width and height are divisors and must not be
// zero. The scissor rectangle depends on the projection, so it is recomputed.
void RenderSupport::setOrthographicProjection(double x, double y, double width, double height) {
  projectionMatrix_->setTo(2.0 / width, 0, 0, -2.0 / height, -(2 * x + width) / width,
                           (2 * y + height) / height);
  applyClipRect();
}

// Prepending makes the new step act on a point before the steps already in the matrix. After a
// translation by (100, 0) and then a scale by 2, the point (10, 0) lands at 120, not 220.
void RenderSupport::translateMatrix(double dx, double dy) {
  MatrixUtil::prependTranslation(*modelViewMatrix_, dx, dy);
}

void RenderSupport::rotateMatrix(double angle) {
  MatrixUtil::prependRotation(*modelViewMatrix_, angle);
}

void RenderSupport::scaleMatrix(double sx, double sy) {
  MatrixUtil::prependScale(*modelViewMatrix_, sx, sy);
}

void RenderSupport::prependMatrix(const Matrix& matrix) {
  MatrixUtil::prependMatrix(*modelViewMatrix_, matrix);
}

void RenderSupport::transformMatrix(display::DisplayObject& object) {
  MatrixUtil::prependMatrix(*modelViewMatrix_, *object.transformationMatrix());
}

// Saves a copy of the model-view matrix. Stack entries are allocated once per depth and reused
// afterwards, so the size counter, not the vector's length, gives the real depth.
void RenderSupport::pushMatrix() {
  if (matrixStackSize_ == static_cast<int>(matrixStack_.size())) {
    matrixStack_.push_back(runtime::make<Matrix>());
  }
  matrixStack_[matrixStackSize_++]->copyFrom(modelViewMatrix_);
}

// Must pair with an earlier pushMatrix, since the counter is decremented before it is used as an
// index.
void RenderSupport::popMatrix() {
  modelViewMatrix_->copyFrom(matrixStack_[--matrixStackSize_]);
}

void RenderSupport::resetMatrix() {
  matrixStackSize_ = 0;
  loadIdentity();
}

// Model-view first, then projection. The result is one shared object that the next call
// overwrites, also when that call comes through mvpMatrix3D, so copy it to keep it.
const Ref<Matrix>& RenderSupport::mvpMatrix() {
  mvpMatrix_->copyFrom(modelViewMatrix_);
  mvpMatrix_->concat(projectionMatrix_);
  return mvpMatrix_;
}

const Ref<platform::geom::Matrix3D>& RenderSupport::mvpMatrix3D() {
  MatrixUtil::convertTo3D(*mvpMatrix(), mvpMatrix3D_);
  return mvpMatrix3D_;
}

void RenderSupport::setProjectionMatrix(const Matrix& m) {
  projectionMatrix_->setTo(m.a, m.b, m.c, m.d, m.tx, m.ty);
  applyClipRect();
}

void RenderSupport::applyBlendMode(bool premultipliedAlpha) {
  setBlendFactors(premultipliedAlpha, blendMode_);
}

// AUTO leaves the mode in force untouched, so an object set to AUTO draws with the mode set before
// it.
void RenderSupport::setBlendModeId(display::BlendModeId value) {
  if (value != display::BlendModeId::AUTO) blendMode_ = value;
}

// Null selects the back buffer.
void RenderSupport::setRenderTarget(textures::Texture* target) {
  renderTarget_ = Ref<textures::Texture>(target);
  // Runs after the member is set, so the scissor is measured against the new target, but before
  // the context switches, so pending quads still land in the old one.
  applyClipRect();
  platform::gpu::Context3D* context = Engine::context();
  if (!context) runtime::throwNullReference();
  if (target)
    context->setRenderToTexture(Ref<platform::gpu::TextureBase>(target->base()));
  else
    context->setRenderToBackBuffer();
}

// Nested clips can only shrink: the new entry is cut down to the one below it, which already holds
// the intersection of all outer clips. The returned reference stays valid, but its values change
// when a later push reuses this depth.
const Rectangle& RenderSupport::pushClipRect(const Rectangle& rectangle) {
  if (clipRectStackSize_ == static_cast<int>(clipRectStack_.size())) {
    clipRectStack_.push_back(runtime::make<Rectangle>());
  }
  Rectangle& entry = *clipRectStack_[clipRectStackSize_];
  entry.setTo(rectangle.x, rectangle.y, rectangle.width, rectangle.height);
  if (clipRectStackSize_ > 0) {
    utils::RectangleUtil::intersect(entry, *clipRectStack_[clipRectStackSize_ - 1], entry);
  }
  ++clipRectStackSize_;
  applyClipRect();
  return entry;
}

// Popping an empty stack does nothing.
void RenderSupport::popClipRect() {
  if (clipRectStackSize_ == 0) return;
  --clipRectStackSize_;
  applyClipRect();
}

// Converts the top clip rectangle from projection coordinates to target pixels. With a 400 by 300
// projection on an 800 by 600 buffer, the clip (100, 75, 200, 150) has its left edge at -0.5 in
// clip space, which gives pixel 200, and the whole scissor is (200, 150, 400, 300).
void RenderSupport::applyClipRect() {
  // Pending quads were added under the previous clip, so they are drawn before the scissor
  // changes.
  finishQuadBatch();
  platform::gpu::Context3D* context = Engine::context();
  if (!context) return;
  if (clipRectStackSize_ == 0) {
    context->setScissorRectangle(nullptr);
    return;
  }
  const Rectangle& rect = *clipRectStack_[clipRectStackSize_ - 1];
  int width, height;
  if (renderTarget_) {
    width = static_cast<int>(renderTarget_->root()->nativeWidth());
    height = static_cast<int>(renderTarget_->root()->nativeHeight());
  } else {
    width = Engine::current()->backBufferWidth();
    height = Engine::current()->backBufferHeight();
  }
  Scratch& s = scratch();
  MatrixUtil::transformCoords(*projectionMatrix_, rect.x, rect.y, s.point);
  s.clipRect.x = (s.point.x * 0.5 + 0.5) * width;
  // Clip space points up and pixels count down, hence the subtraction for y.
  s.clipRect.y = (0.5 - s.point.y * 0.5) * height;
  MatrixUtil::transformCoords(*projectionMatrix_, rect.right(), rect.bottom(), s.point);
  s.clipRect.setRight((s.point.x * 0.5 + 0.5) * width);
  s.clipRect.setBottom((0.5 - s.point.y * 0.5) * height);
  s.bufferRect.setTo(0, 0, width, height);
  utils::RectangleUtil::intersect(s.clipRect, s.bufferRect, s.scissorRect);
  // A clip that leaves less than a pixel in either direction shrinks to the single corner pixel,
  // so nothing beyond that pixel is drawn.
  if (s.scissorRect.width < 1 || s.scissorRect.height < 1) s.scissorRect.setTo(0, 0, 1, 1);
  context->setScissorRectangle(s.scissorRect.x, s.scissorRect.y, s.scissorRect.width,
                               s.scissorRect.height);
}

void RenderSupport::batchQuad(display::Quad& quad, double parentAlpha, textures::Texture* texture,
                              textures::Smoothing smoothing) {
  if (quadBatches_[currentQuadBatchID_]->isStateChange(quad.tinted(), parentAlpha, texture,
                                                       smoothing, blendMode_, 1,
                                                       quad.premultipliedAlpha())) {
    // This moves currentQuadBatchID_ on, which is why the batch is looked up again below instead
    // of being held in a reference.
    finishQuadBatch();
  }
  quadBatches_[currentQuadBatchID_]->addQuad(quad, parentAlpha, texture, smoothing,
                                             modelViewMatrix_.get(), blendMode_);
}

// Like batchQuad, but merges a whole batch, so the state check is given its full quad count
// instead of 1.
void RenderSupport::batchQuadBatch(display::QuadBatch& batch, double parentAlpha) {
  if (quadBatches_[currentQuadBatchID_]->isStateChange(
          batch.tinted(), parentAlpha, batch.texture(), batch.smoothing(), blendMode_,
          batch.numQuads(), batch.premultipliedAlpha())) {
    finishQuadBatch();
  }
  quadBatches_[currentQuadBatchID_]->addQuadBatch(batch, parentAlpha, modelViewMatrix_.get(),
                                                  blendMode_);
}

// Draws the current batch and steps to the next, creating it if needed, so the current index is
// valid on return. An empty batch is skipped and leaves the draw count alone.
void RenderSupport::finishQuadBatch() {
  display::QuadBatch& current = *quadBatches_[currentQuadBatchID_];
  if (current.numQuads() == 0) return;
  // Only the projection is passed, with alpha 1, because the model-view matrix and parent alpha
  // were already given when the quads were added.
  current.renderCustom(*projectionMatrix_, 1.0);
  current.reset();
  ++currentQuadBatchID_;
  ++drawCount_;
  if (static_cast<int>(quadBatches_.size()) <= currentQuadBatchID_) {
    quadBatches_.push_back(runtime::make<display::QuadBatch>());
  }
}

void RenderSupport::nextFrame() {
  resetMatrix();
  // Must come before the index is cleared, since trimming reads it to learn how many batches the
  // past frame used.
  trimQuadBatches();
  currentQuadBatchID_ = 0;
  blendMode_ = display::BlendModeId::NORMAL;
  drawCount_ = 0;
}

// Frees batches left over from a busier frame, but only from 16 on and when more than twice the
// used number exist. With 20 batches and index 4, 5 count as used and 15 are disposed; with index
// 9 all 20 stay.
void RenderSupport::trimQuadBatches() {
  const int used = currentQuadBatchID_ + 1;
  const int total = static_cast<int>(quadBatches_.size());
  if (total < 16 || total <= 2 * used) return;
  for (int i = total - used; i > 0; --i) {
    quadBatches_.back()->dispose();
    quadBatches_.pop_back();
  }
}

// Works on the caller's matrix and leaves the model-view matrix alone.
void RenderSupport::transformMatrixForObject(Matrix& matrix, display::DisplayObject& object) {
  MatrixUtil::prependMatrix(matrix, *object.transformationMatrix());
}

void RenderSupport::setDefaultBlendFactors(bool premultipliedAlpha) {
  setBlendFactors(premultipliedAlpha, display::BlendModeId::NORMAL);
}

void RenderSupport::setBlendFactors(bool premultipliedAlpha, const std::string& blendMode) {
  setBlendFactors(premultipliedAlpha, display::BlendMode::id(blendMode));
}

// The factor pair depends on premultiplied alpha as well as on the mode. Without a context this
// throws.
void RenderSupport::setBlendFactors(bool premultipliedAlpha, display::BlendModeId blendMode) {
  const auto& entry = display::BlendMode::lookup(blendMode, premultipliedAlpha);
  platform::gpu::Context3D* context = Engine::context();
  if (!context) runtime::throwNullReference();
  // A registered pair that is no factor names fails in the context's by-name setter.
  if (entry.factors)
    context->setBlendFactors((*entry.factors)[0], (*entry.factors)[1]);
  else
    context->setBlendFactors(entry.names[0], entry.names[1]);
}

// Scales the colour channels from 0-255 to 0-1, so 0xff8000 gives 1, about 0.5 and 0. Depth is
// cleared to 1 and stencil to 0.
void RenderSupport::clear(uint32_t rgb, double alpha) {
  platform::gpu::Context3D* context = Engine::context();
  if (!context) runtime::throwNullReference();
  context->clear(utils::Color::getRed(rgb) / 255.0, utils::Color::getGreen(rgb) / 255.0,
                 utils::Color::getBlue(rgb) / 255.0, alpha, 1.0, 0, 0xffffffff);
}

// Uploads into the given program, or into a new one when it is null; a context is required here
// only in the second case. Both shaders must assemble to some code before the upload, so a failure
// in either raises an error and leaves a passed program as it was.
Ref<platform::gpu::Program3D> RenderSupport::assembleAgal(const std::string& vertexShader,
                                                          const std::string& fragmentShader,
                                                          Ref<platform::gpu::Program3D> program) {
  if (!program) {
    platform::gpu::Context3D* context = Engine::context();
    if (!context) {
      throw runtime::Exception(runtime::Value(runtime::make<errors::MissingContextError>()));
    }
    program = context->createProgram();
  }
  agal::AgalAssembler& a = assembler();
  const auto vertex = a.assemble(platform::gpu::Context3DProgramType::VERTEX, vertexShader, 1);
  if (!a.error().empty() || vertex->length() == 0) {
    runtime::raise("Vertex shader: " + (a.error().empty() ? "no code" : a.error()));
  }
  const auto fragment =
      a.assemble(platform::gpu::Context3DProgramType::FRAGMENT, fragmentShader, 1);
  if (!a.error().empty() || fragment->length() == 0) {
    runtime::raise("Fragment shader: " + (a.error().empty() ? "no code" : a.error()));
  }
  program->upload(*vertex, *fragment);
  return program;
}

// Unknown names do not fail: the format falls back to BGRA and the smoothing to trilinear.
std::string RenderSupport::getTextureLookupFlags(const std::string& format, bool mipMapping,
                                                 bool repeat, const std::string& smoothing) {
  using platform::gpu::TextureFormat;
  return getTextureLookupFlags(
      platform::gpu::Context3DTextureFormat::names.find(format).value_or(TextureFormat::BGRA),
      mipMapping, repeat,
      textures::TextureSmoothing::names.find(smoothing).value_or(textures::Smoothing::TRILINEAR));
}

// Builds the sampler options for a texture instruction. A COMPRESSED texture, mipmapped, clamped
// and bilinear, gives "<2d,clamp,dxt1,linear,mipnearest>". Formats other than the two compressed
// ones add no flag.
std::string RenderSupport::getTextureLookupFlags(platform::gpu::TextureFormat format,
                                                 bool mipMapping, bool repeat,
                                                 textures::Smoothing smoothing) {
  std::string options = std::string("<2d,") + (repeat ? "repeat" : "clamp");
  if (format == platform::gpu::TextureFormat::COMPRESSED)
    options += ",dxt1";
  else if (format == platform::gpu::TextureFormat::COMPRESSED_ALPHA)
    options += ",dxt5";
  if (smoothing == textures::Smoothing::NONE) {
    options += std::string(",nearest,") + (mipMapping ? "mipnearest" : "mipnone");
  } else if (smoothing == textures::Smoothing::BILINEAR) {
    options += std::string(",linear,") + (mipMapping ? "mipnearest" : "mipnone");
  } else {
    options += std::string(",linear,") + (mipMapping ? "miplinear" : "mipnone");
  }
  return options + ">";
}

}  // namespace engine::core
