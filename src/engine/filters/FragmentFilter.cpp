/*
 * Draws a display object through a chain of shader passes and puts the result on the screen or
 * into a reusable quad batch. `render` picks the cached batch or a fresh `renderPasses`, which
 * measures the object, readies buffers and textures, draws the object into pass texture 0 and
 * hands over to `drawPasses`. There each pass binds the previous result and calls the subclass's
 * `activate` and `deactivate` around the draw. The matrix pushed in `renderPasses` is popped in
 * `drawPasses`, so the two must change together. Measurements pass between them through one static
 * scratch.
 */
#include "engine/filters/FragmentFilter.h"

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Image.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Stage.h"
#include "engine/errors/AbstractMethodError.h"
#include "engine/errors/MissingContextError.h"
#include "engine/events/Event.h"
#include "engine/filters/FragmentFilterMode.h"
#include "engine/textures/Texture.h"
#include "engine/utils/MathUtil.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/RectangleUtil.h"
#include "platform/gpu/Context3D.h"
#include "platform/gpu/IndexBuffer3D.h"
#include "platform/gpu/Program3D.h"
#include "platform/gpu/Stage3D.h"
#include "platform/gpu/TextureBase.h"
#include "platform/gpu/VertexBuffer3D.h"
#include "runtime/core/Error.h"

namespace engine::filters {

using platform::geom::Matrix;
using platform::geom::Rectangle;
using runtime::Ref;
using runtime::Value;
using utils::VertexData;

RUNTIME_DEFINE_CLASS(FragmentFilter, "engine.filters::FragmentFilter",
                     c.accessor("isCached", &FragmentFilter::isCached)
                         .accessor("resolution", &FragmentFilter::resolution,
                                   &FragmentFilter::setResolution)
                         .accessor("mode", &FragmentFilter::mode, &FragmentFilter::setMode)
                         .accessor("offsetX", &FragmentFilter::offsetX, &FragmentFilter::setOffsetX)
                         .accessor("offsetY", &FragmentFilter::offsetY,
                                   &FragmentFilter::setOffsetY))

namespace {

// Scratch shared by all filters: one filter renders at a time (filters cannot be nested).
struct Scratch {
  Rectangle bounds, boundsPot, stageBounds;
  Ref<Matrix> transformationMatrix = runtime::make<Matrix>();
};

// Built on first use, not during static initialization, because the scratch allocates a runtime
// object.
Scratch& scratch() {
  static Scratch s;
  return s;
}

[[noreturn]] void mustOverride() {
  throw runtime::Exception(Value(
      runtime::make<errors::AbstractMethodError>("Method has to be implemented in subclass!")));
}

[[noreturn]] void missingContext() {
  throw runtime::Exception(Value(runtime::make<errors::MissingContextError>()));
}

// Drops the fraction: a minimum size of 64 / 1.5 = 42.67 becomes 42.
int truncated(double value) {
  return Value(value).toInt32();
}

}  // namespace

FragmentFilter::FragmentFilter(int numPasses, double resolution)
    : numPasses_(numPasses),
      resolution_(resolution),
      vertexData_(runtime::make<VertexData>(4, false)),
      projMatrix_(runtime::make<Matrix>()) {
  // At least one pass is needed because only the last pass writes to the screen or the cache.
  if (numPasses < 1) runtime::raise<runtime::ArgumentError>("At least one pass is required.");
  // Corner order is top left, top right, bottom left, bottom right. `updateBuffers` sets positions
  // in the same order, and the indices 0,1,2 and 1,3,2 split that rectangle into two triangles.
  vertexData_->setTexCoords(0, 0, 0);
  vertexData_->setTexCoords(1, 1, 0);
  vertexData_->setTexCoords(2, 0, 1);
  vertexData_->setTexCoords(3, 1, 1);
}

FragmentFilter::~FragmentFilter() = default;

// The programs are created here and not in the constructor: a virtual call from the base
// constructor would reach the base `createPrograms`, which raises.
void FragmentFilter::initObject() {
  createPrograms();
  if (core::Engine* engine = core::Engine::current()) {
    engine->stage3D()->addEventListener(events::Event::CONTEXT3D_CREATE, contextListener(), false,
                                        0, true);
    subscribed_ = true;
  }
}

Ref<runtime::Function> FragmentFilter::contextListener() {
  return runtime::method(this, &FragmentFilter::onContextCreated)->weakBinding();
}

// May be called repeatedly: the flag, buffers, textures and cache are all reset, so a second call
// finds nothing to release.
void FragmentFilter::dispose() {
  if (subscribed_ && core::Engine::current()) {
    core::Engine::current()->stage3D()->removeEventListener(events::Event::CONTEXT3D_CREATE,
                                                            contextListener());
  }
  subscribed_ = false;
  if (vertexBuffer_) vertexBuffer_->dispose();
  if (indexBuffer_) indexBuffer_->dispose();
  vertexBuffer_.reset();
  indexBuffer_.reset();
  disposePassTextures();
  disposeCache();
}

void FragmentFilter::onContextCreated(const Value&) {
  // The old GPU objects went with the old context; the next rendering makes new ones.
  vertexBuffer_.reset();
  indexBuffer_.reset();
  passTextures_.clear();
  createPrograms();
}

// In "above" mode the object is drawn first and the output covers it; in "below" mode it is drawn
// last, over the output. Any other mode string shows the output alone.
void FragmentFilter::render(display::DisplayObject& object, core::RenderSupport& support,
                            double parentAlpha) {
  if (mode_ == FragmentFilterMode::ABOVE) object.render(support, parentAlpha);
  if (cacheRequested_) {
    cacheRequested_ = false;
    // The cache is made at full alpha because `parentAlpha` is applied whenever the batch is
    // drawn, so the alpha can change without a new rendering. The pass textures are not needed
    // while the cache serves.
    cache_ = renderPasses(object, support, 1.0, true);
    disposePassTextures();
  }
  if (cache_)
    cache_->render(support, parentAlpha);
  else
    renderPasses(object, support, parentAlpha, false);
  if (mode_ == FragmentFilterMode::BELOW) object.render(support, parentAlpha);
}

Ref<display::QuadBatch> FragmentFilter::renderPasses(display::DisplayObject& object,
                                                     core::RenderSupport& support,
                                                     double parentAlpha, bool intoCache) {
  display::Stage* stage = object.stage();
  platform::gpu::Context3D* context = core::Engine::context();
  if (!stage) runtime::raise("Filtered object must be on the stage.");
  if (!context) missingContext();
  // Texture pixels per stage unit: resolution 0.5 with a content scale factor of 2 gives 1.
  const double scale = resolution_ * core::Engine::current()->contentScaleFactor();
  Scratch& s = scratch();
  calculateBounds(object, *stage, scale, !intoCache, s.bounds, s.boundsPot);
  if (s.bounds.width <= 0 || s.bounds.height <= 0) {
    disposePassTextures();
    // Leaves before any state is pushed. When caching, an empty batch is returned instead of null,
    // otherwise `render` would find no cache and run the passes again.
    return intoCache ? runtime::make<display::QuadBatch>() : nullptr;
  }
  updateBuffers(*context, s.boundsPot);
  updatePassTextures(truncated(s.boundsPot.width), truncated(s.boundsPot.height), scale);

  // Quads batched so far belong to the current target and must be drawn before the target changes.
  support.finishQuadBatch();
  support.raiseDrawCount(numPasses_);
  support.pushMatrix();
  // Kept because the projection is replaced for the pass textures; the final draw to the screen
  // needs the original.
  projMatrix_->copyFrom(support.projectionMatrix());
  // Only drawing to the back buffer is accepted: the last pass sets the target to null, which
  // would lose an outer target.
  const Ref<textures::Texture> previousTarget(support.renderTarget());
  if (previousTarget) {
    runtime::raise<runtime::IllegalOperationError>(
        "It's currently not possible to stack filters! "
        "This limitation will be removed in a future Stage3D version.");
  }
  Ref<textures::Texture> cacheTexture;
  if (intoCache) {
    cacheTexture = textures::Texture::empty(s.boundsPot.width, s.boundsPot.height, PMA, false, true,
                                            scale, "bgra");
  }

  // The object lands at its stage position; the projection maps the bounds onto pass 0.
  support.setRenderTarget(passTextures_[0].get());
  core::RenderSupport::clear(0, 0.0);
  support.setBlendMode("normal");
  support.setOrthographicProjection(s.bounds.x, s.bounds.y, s.boundsPot.width, s.boundsPot.height);
  object.render(support, parentAlpha);
  // Flushes the object's own quads while pass texture 0 is still the target, since the first pass
  // reads them from there.
  support.finishQuadBatch();

  drawPasses(support, *context, object, cacheTexture.get());

  if (!intoCache) return nullptr;
  support.setRenderTarget(previousTarget.get());
  support.setProjectionMatrix(*projMatrix_);
  auto quadBatch = runtime::make<display::QuadBatch>();
  auto image = runtime::make<display::Image>(cacheTexture);
  Matrix& matrix = *s.transformationMatrix;
  // Takes stage coordinates into the object's coordinates. With the bounds' origin and the offsets
  // prepended, the image lands at its stage position once the object's transformation is applied
  // on top.
  stage->getTransformationMatrix(&object, s.transformationMatrix);
  utils::MatrixUtil::prependTranslation(matrix, s.bounds.x + offsetX_, s.bounds.y + offsetY_);
  quadBatch->addImage(*image, 1.0, &matrix);
  return quadBatch;
}

void FragmentFilter::drawPasses(core::RenderSupport& support, platform::gpu::Context3D& context,
                                display::DisplayObject& object, textures::Texture* cacheTexture) {
  Scratch& s = scratch();
  core::RenderSupport::setBlendFactors(PMA, "normal");
  // The rectangle's vertices are already in stage coordinates, so the object's transformation must
  // not apply to them.
  support.loadIdentity();
  // Clips to the real bounds, leaving out the padding that fills the texture up to a power of two.
  support.pushClipRect(s.bounds);
  context.setVertexBufferAt(vertexPosAtID_, vertexBuffer_, VertexData::POSITION_OFFSET,
                            platform::gpu::VertexBufferFormat::FLOAT_2);
  context.setVertexBufferAt(texCoordsAtID_, vertexBuffer_, VertexData::TEXCOORD_OFFSET,
                            platform::gpu::VertexBufferFormat::FLOAT_2);
  // Pass i reads texture i % 2 and writes the other one. With three passes, pass 0 reads 0 and
  // writes 1, pass 1 reads 1 and writes 0, and pass 2 reads 0 and writes to the final target.
  for (int i = 0; i < numPasses_; ++i) {
    if (i < numPasses_ - 1) {
      support.setRenderTarget(&getPassTexture(i + 1));
      core::RenderSupport::clear(0, 0.0);
    } else if (cacheTexture) {
      support.setRenderTarget(cacheTexture);
      core::RenderSupport::clear(0, 0.0);
    } else {
      // The last pass goes to the screen at the object's place, shifted by the offsets.
      support.setProjectionMatrix(*projMatrix_);
      support.setRenderTarget(nullptr);
      support.translateMatrix(offsetX_, offsetY_);
      support.setBlendModeId(object.blendModeId());
      support.applyBlendMode(PMA);
    }
    textures::Texture& passTexture = getPassTexture(i);
    // Uploaded inside the loop because the last pass to the screen changes both the projection and
    // the translation.
    context.setProgramConstantsFromMatrix("vertex", mvpConstantID_, support.mvpMatrix3D(), true);
    context.setTextureAt(baseTextureID_, Ref<platform::gpu::TextureBase>(passTexture.base()));
    activate(i, context, passTexture);
    context.drawTriangles(*indexBuffer_, 0, 2);
    deactivate(i, context, passTexture);
  }
  // The bindings are cleared so that later draws with other programs do not inherit them.
  context.setVertexBufferAt(vertexPosAtID_, nullptr);
  context.setVertexBufferAt(texCoordsAtID_, nullptr);
  context.setTextureAt(baseTextureID_, nullptr);
  support.popMatrix();
  support.popClipRect();
}

void FragmentFilter::calculateBounds(display::DisplayObject& object, display::Stage& stage,
                                     double scale, bool intersectWithStage, Rectangle& resultRect,
                                     Rectangle& resultPotRect) {
  double marginX = marginX_, marginY = marginY_;
  if (&object == &stage || &object == core::Engine::current()->root()) {
    // The stage and the root fill the whole stage, so their bounds are not measured and get no
    // margin.
    marginX = marginY = 0;
    resultRect.setTo(0, 0, stage.stageWidth(), stage.stageHeight());
  } else {
    object.getBounds(&stage, Ref<Rectangle>(&resultRect));
  }
  // Direct drawing skips what lies off the stage. A cache keeps the whole object, as it can be
  // drawn again after the object has moved.
  if (intersectWithStage) {
    Rectangle& stageBounds = scratch().stageBounds;
    stageBounds.setTo(0, 0, stage.stageWidth(), stage.stageHeight());
    utils::RectangleUtil::intersect(resultRect, stageBounds, resultRect);
  }
  // The power-of-two rectangle keeps its old values here, so callers must test the bounds' size
  // before using it.
  if (resultRect.width <= 0 || resultRect.height <= 0) return;
  // The margin is added after the intersection, so an effect at the stage's edge still has pixels
  // beyond it to read.
  resultRect.setTo(resultRect.x - marginX, resultRect.y - marginY, resultRect.width + 2 * marginX,
                   resultRect.height + 2 * marginY);
  // Sizes are rounded up in pixels and turned back into stage units. For 100 x 20 at scale 2 the
  // minimum is 32 units: the width goes 200, 256, 128 and the height 64, 64, 32.
  const int minSize = truncated(MIN_TEXTURE_SIZE / scale);
  const double minWidth = resultRect.width > minSize ? resultRect.width : minSize;
  const double minHeight = resultRect.height > minSize ? resultRect.height : minSize;
  resultPotRect.setTo(resultRect.x, resultRect.y,
                      utils::getNextPowerOfTwo(truncated(minWidth * scale)) / scale,
                      utils::getNextPowerOfTwo(truncated(minHeight * scale)) / scale);
}

void FragmentFilter::updateBuffers(platform::gpu::Context3D& context, const Rectangle& bounds) {
  vertexData_->setPosition(0, bounds.x, bounds.y);
  vertexData_->setPosition(1, bounds.right(), bounds.y);
  vertexData_->setPosition(2, bounds.x, bounds.bottom());
  vertexData_->setPosition(3, bounds.right(), bounds.bottom());
  // The indices never change, so they are uploaded once per context; the vertices follow the
  // bounds and are uploaded at each rendering.
  if (!vertexBuffer_) {
    vertexBuffer_ = context.createVertexBuffer(4, VertexData::ELEMENTS_PER_VERTEX);
    indexBuffer_ = context.createIndexBuffer(6);
    indexBuffer_->uploadFromVector(std::span<const uint32_t>(indexData_), 0, 6);
  }
  vertexBuffer_->uploadFromVector(std::span<const double>(vertexData_->rawData()), 0, 4);
}

void FragmentFilter::updatePassTextures(int width, int height, double scale) {
  // Two textures suffice for any number of passes because they swap roles. Moving between one pass
  // and several changes the count and forces a rebuild, as does a new size.
  const size_t count = numPasses_ < 2 ? 1 : 2;
  const bool rebuild = passTextures_.size() != count || passTextures_[0]->width() != width ||
                       passTextures_[0]->height() != height;
  if (!rebuild) return;
  disposePassTextures();
  for (size_t i = 0; i < count; ++i) {
    passTextures_.push_back(
        textures::Texture::empty(width, height, PMA, false, true, scale, "bgra"));
  }
}

textures::Texture& FragmentFilter::getPassTexture(int pass) {
  return *passTextures_[pass % 2];
}

void FragmentFilter::disposePassTextures() {
  for (auto& texture : passTextures_) texture->dispose();
  passTextures_.clear();
}

void FragmentFilter::disposeCache() {
  if (!cache_) return;
  // The texture was made by `renderPasses` for this cache alone, so it is released together with
  // it.
  if (textures::Texture* texture = cache_->texture()) texture->dispose();
  cache_->dispose();
  cache_.reset();
}

// Only requests a cache, since rendering needs the object and a context; the next `render` makes
// it. Calling this again drops the old one and so refreshes it.
void FragmentFilter::cache() {
  cacheRequested_ = true;
  disposeCache();
}

void FragmentFilter::clearCache() {
  cacheRequested_ = false;
  disposeCache();
}

// Without a cache the output is rendered anew at each call and not stored in `cache_`. The fresh
// render support starts with the object's transformation to the stage, as `render` would receive
// it.
Ref<display::QuadBatch> FragmentFilter::compile(display::DisplayObject& object) {
  if (cache_) return cache_;
  display::Stage* stage = object.stage();
  if (!stage) runtime::raise("Filtered object must be on the stage.");
  auto support = runtime::make<core::RenderSupport>();
  object.getTransformationMatrix(stage, support->modelViewMatrix());
  Ref<display::QuadBatch> result = renderPasses(object, *support, 1.0, true);
  support->dispose();
  return result;
}

void FragmentFilter::setResolution(double value) {
  if (value <= 0) runtime::raise<runtime::ArgumentError>("Resolution must be > 0");
  resolution_ = value;
}

void FragmentFilter::createPrograms() {
  mustOverride();
}

void FragmentFilter::activate(int, platform::gpu::Context3D&, textures::Texture&) {
  mustOverride();
}

void FragmentFilter::deactivate(int, platform::gpu::Context3D&, textures::Texture&) {}

Ref<platform::gpu::Program3D> FragmentFilter::assembleAgal(const char* fragmentShader,
                                                           const char* vertexShader) {
  // The argument order is swapped here: the fragment shader comes first in this method, the vertex
  // shader first in the render support's.
  return core::RenderSupport::assembleAgal(vertexShader ? vertexShader : STD_VERTEX_SHADER,
                                           fragmentShader ? fragmentShader : STD_FRAGMENT_SHADER);
}

}  // namespace engine::filters
