/*
 * Gathers quads into one CPU vertex store, copies it to GPU buffers and draws the whole set with a
 * single call. The first quad added after a reset fixes the texture, smoothing, tint and blend
 * state, and the add methods do not check later ones, so callers ask isStateChange first. Adding
 * only marks the buffers as stale; renderCustom uploads them before it draws. The static compile
 * walks a display tree and spreads its leaves over a list of such batches, opening the next one at
 * each state change. Shader programs are registered by name and looked up from the state in use at
 * draw time.
 */
#include "engine/display/QuadBatch.h"

#include <array>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/BlendMode.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/errors/MissingContextError.h"
#include "engine/filters/FragmentFilter.h"
#include "engine/filters/FragmentFilterMode.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureSmoothing.h"
#include "engine/utils/MatrixUtil.h"
#include "platform/gpu/Context3D.h"
#include "platform/gpu/IndexBuffer3D.h"
#include "platform/gpu/Program3D.h"
#include "platform/gpu/Stage3D.h"
#include "platform/gpu/TextureBase.h"
#include "platform/gpu/VertexBuffer3D.h"
#include "runtime/core/Error.h"

namespace engine::display {

using platform::geom::Matrix;
using platform::geom::Rectangle;
using runtime::Ref;
using utils::VertexData;

RUNTIME_DEFINE_CLASS(QuadBatch, "engine.display::QuadBatch",
                     c.base<DisplayObject>()
                         .factory<>()
                         .accessor("numQuads", &QuadBatch::numQuads)
                         .accessor("batchable", &QuadBatch::batchable, &QuadBatch::setBatchable)
                         .accessor("capacity", &QuadBatch::capacity, &QuadBatch::setCapacity))

namespace {

// One matrix shared by the getBounds calls of all batches, which saves an allocation per call. Its
// contents last only until the next use.
Matrix& helperMatrix() {
  static Ref<Matrix> m = runtime::make<Matrix>();
  return *m;
}

platform::gpu::Context3D& requireContext() {
  platform::gpu::Context3D* context = core::Engine::context();
  if (!context) {
    throw runtime::Exception(runtime::Value(runtime::make<errors::MissingContextError>()));
  }
  return *context;
}

// The registers must match what renderCustom binds: va0 position, va1 colour, va2 texture
// coordinates, vc0 the alpha factors, and vc1 onwards the matrix.
const char* const kQuadVertex = "m44 op, va0, vc1 \nmul v0, va1, vc0 \n";
const char* const kQuadFragment = "mov oc, v0       \n";
const char* const kTintedVertex = "m44 op, va0, vc1 \nmul v0, va1, vc0 \nmov v1, va2      \n";
// The question marks are escaped because two of them followed by ">" form a trigraph for "}".
// registerPrograms swaps the placeholder for the texture lookup flags.
const char* const kTintedFragment = "tex ft1,  v1, fs0 <\?\?\?> \nmul  oc, ft1,  v0       \n";
const char* const kPlainVertex = "m44 op, va0, vc1 \nmov v1, va2      \n";
const char* const kPlainFragment = "tex  oc,  v1, fs0 <\?\?\?> \n";

}  // namespace

QuadBatch::QuadBatch() : vertexData_(runtime::make<VertexData>(0, true)) {
  // With no current engine the batch goes unregistered, and its buffers are then first made by
  // setCapacity or syncBuffers.
  if (core::Engine* engine = core::Engine::current()) {
    engine->stage3D()->addEventListener(events::Event::CONTEXT3D_CREATE, contextListener(), false,
                                        0, true);
  }
}

QuadBatch::~QuadBatch() = default;

// Registration and removal both get their listener here, so the two calls pass the same kind of
// binding.
Ref<runtime::Function> QuadBatch::contextListener() {
  return runtime::method(this, &QuadBatch::onContextCreated)->weakBinding();
}

void QuadBatch::onContextCreated(const runtime::Value&) {
  // The new buffers are filled from vertexData_ and indexData_, so no quad has to be added again.
  createBuffers();
  registerPrograms();
}

// Resizes the vertex store and index list together and then recreates the GPU buffers, so a real
// change of capacity needs a current context and engine. Shrinking drops the quads beyond the new
// limit.
void QuadBatch::setCapacity(int value) {
  const int old = capacity();
  if (value == old) return;
  if (value <= 0) runtime::raise("Capacity must be > 0");
  value = std::min(value, MAX_NUM_QUADS);
  numQuads_ = std::min(numQuads_, value);
  vertexData_->setNumVertices(value * 4);
  indexData_.resize(static_cast<size_t>(value) * 6);
  // Indices already present stay valid, so only the new quads are filled in. Quad 1 starts at
  // vertex 4 and gets 4, 5, 6 and 5, 7, 6: two triangles sharing the edge from top right to bottom
  // left.
  for (int q = old; q < value; ++q) {
    const uint32_t v = static_cast<uint32_t>(q) * 4;
    const std::array<uint32_t, 6> pattern{v, v + 1, v + 2, v + 1, v + 3, v + 2};
    std::copy(pattern.begin(), pattern.end(), indexData_.begin() + q * 6);
  }
  createBuffers();
  registerPrograms();
}

void QuadBatch::expand() {
  const int old = capacity();
  // Growing in large steps keeps buffer recreation rare while quads arrive one by one: 0 becomes
  // 16, then 32, then 64.
  setCapacity(old < 8 ? 16 : old * 2);
}

void QuadBatch::createBuffers() {
  const int numVertices = vertexData_->numVertices();
  const int numIndices = static_cast<int>(indexData_.size());
  // The old buffers are disposed explicitly before the references go, and an empty batch ends up
  // with none.
  if (vertexBuffer_) vertexBuffer_->dispose();
  if (indexBuffer_) indexBuffer_->dispose();
  vertexBuffer_.reset();
  indexBuffer_.reset();
  if (numVertices == 0) return;
  platform::gpu::Context3D& context = requireContext();
  vertexBuffer_ = context.createVertexBuffer(numVertices, VertexData::ELEMENTS_PER_VERTEX);
  vertexBuffer_->uploadFromVector(std::span<const double>(vertexData_->rawData()), 0, numVertices);
  indexBuffer_ = context.createIndexBuffer(numIndices);
  indexBuffer_->uploadFromVector(std::span<const uint32_t>(indexData_), 0, numIndices);
  // The upload above covers the full capacity, so quads added earlier are already on the GPU.
  syncRequired_ = false;
}

void QuadBatch::syncBuffers() {
  // A missing buffer means nothing was uploaded yet; createBuffers sends everything, so the
  // partial upload below is not needed.
  if (!vertexBuffer_) {
    registerPrograms();
    createBuffers();
    return;
  }
  // Only the quads in use, through a float copy kept from frame to frame.
  const int numVertices = numQuads_ * 4;
  const size_t count = static_cast<size_t>(numVertices) * VertexData::ELEMENTS_PER_VERTEX;
  // The float copy grows but does not shrink, so count, not its size, limits the upload. With 10
  // quads in use, 40 vertices are sent whatever the capacity.
  if (uploadData_.size() < count) uploadData_.resize(count);
  const auto& raw = vertexData_->rawData();
  std::copy(raw.begin(), raw.begin() + static_cast<ptrdiff_t>(count), uploadData_.begin());
  vertexBuffer_->uploadFromVector(std::span<const float>(uploadData_.data(), count), 0,
                                  numVertices);
  syncRequired_ = false;
}

void QuadBatch::reset() {
  // Capacity and GPU buffers are kept for refilling. Tint and blend mode need no clearing, since
  // the first quad added next overwrites them.
  numQuads_ = 0;
  texture_.reset();
  smoothing_ = textures::Smoothing::BILINEAR;
  syncRequired_ = true;
}

void QuadBatch::addQuad(Quad& quad, double parentAlpha, textures::Texture* texture,
                        textures::Smoothing smoothing, const Matrix* modelViewMatrix,
                        std::optional<BlendModeId> blendMode) {
  // Without a matrix the quad is placed by its own transformation, that is, in its parent's
  // coordinates.
  if (!modelViewMatrix) modelViewMatrix = quad.transformationMatrix().get();
  const double alpha = parentAlpha * quad.alpha();
  const int vertexID = numQuads_ * 4;
  // Room must exist before the vertices are written, because expanding resizes the store.
  if (numQuads_ + 1 > vertexData_->numVertices() / 4) expand();
  if (numQuads_ == 0) {
    setBlendModeId(blendMode.value_or(quad.blendModeId()));
    texture_ = Ref<textures::Texture>(texture);
    // Untextured batches leave the flag off, since their program multiplies by the vertex colour
    // in any case.
    tinted_ = texture ? (quad.tinted() || parentAlpha != 1.0) : false;
    smoothing_ = smoothing;
    vertexData_->setPremultipliedAlpha(quad.premultipliedAlpha());
  }
  quad.copyVertexDataTransformedTo(*vertexData_, vertexID, modelViewMatrix);
  // Alpha is folded into the copied vertices, so the source quad stays unchanged and quads of
  // different alpha can share a draw call.
  if (alpha != 1.0) vertexData_->scaleAlpha(vertexID, alpha, 4);
  syncRequired_ = true;
  ++numQuads_;
}

void QuadBatch::addImage(Image& image, double parentAlpha, const Matrix* modelViewMatrix,
                         std::optional<BlendModeId> blendMode) {
  addQuad(image, parentAlpha, image.texture(), image.smoothingMode(), modelViewMatrix, blendMode);
}

void QuadBatch::addQuadBatch(QuadBatch& other, double parentAlpha, const Matrix* modelViewMatrix,
                             std::optional<BlendModeId> blendMode) {
  if (!modelViewMatrix) modelViewMatrix = other.transformationMatrix().get();
  const double alpha = parentAlpha * other.alpha();
  const int n = other.numQuads_;
  const int vertexID = numQuads_ * 4;
  // The number of incoming quads is known, so capacity grows once to the exact total instead of by
  // doubling.
  if (numQuads_ + n > capacity()) setCapacity(numQuads_ + n);
  if (numQuads_ == 0) {
    setBlendModeId(blendMode.value_or(other.blendModeId()));
    texture_ = other.texture_;
    smoothing_ = other.smoothing_;
    tinted_ = other.tinted_ || parentAlpha != 1.0;
    vertexData_->setPremultipliedAlpha(other.vertexData_->premultipliedAlpha(), false);
  }
  // Positions go through the matrix on the way in. With 3 quads present and 2 incoming, 8 vertices
  // are written from vertex 12 on.
  other.vertexData_->copyTransformedTo(*vertexData_, vertexID, modelViewMatrix, 0, n * 4);
  if (alpha != 1.0) vertexData_->scaleAlpha(vertexID, alpha, n * 4);
  syncRequired_ = true;
  numQuads_ += n;
}

bool QuadBatch::isStateChange(bool tinted, double parentAlpha, textures::Texture* texture,
                              textures::Smoothing smoothing, BlendModeId blendMode, int numQuads,
                              bool premultipliedAlpha) const {
  // An empty batch accepts any state, because its first quad defines it.
  if (numQuads_ == 0) return false;
  // The limit applies to the sum: 8000 quads present and 200 incoming make 8200, more than 8192,
  // so a new batch is needed.
  if (numQuads_ + numQuads > MAX_NUM_QUADS) return true;
  if (premultipliedAlpha != vertexData_->premultipliedAlpha()) return true;
  // With no texture on either side, smoothing, repeat and tint do not affect the drawing, so only
  // the blend mode can separate them.
  if (!texture_ && !texture) return blendModeId() != blendMode;
  if (!texture_ || !texture) return true;
  // Textures are compared by their base, so different regions of one atlas can share a batch.
  return texture_->base() != texture->base() || texture_->repeat() != texture->repeat() ||
         smoothing_ != smoothing || tinted_ != (tinted || parentAlpha != 1.0) ||
         blendModeId() != blendMode;
}

void QuadBatch::render(core::RenderSupport& support, double parentAlpha) {
  if (numQuads_ == 0) return;
  if (batchable_) {
    support.batchQuadBatch(*this, parentAlpha);
    return;
  }
  // Quads still waiting in the render state were drawn earlier in the tree, so they must be
  // flushed first to keep the painting order.
  support.finishQuadBatch();
  support.raiseDrawCount();
  renderCustom(*support.mvpMatrix(), alpha() * parentAlpha, support.blendModeId());
}

void QuadBatch::renderCustom(const Matrix& mvpMatrix, double parentAlpha,
                             std::optional<BlendModeId> blendMode) {
  if (numQuads_ == 0) return;
  if (syncRequired_) syncBuffers();
  const bool pma = vertexData_->premultipliedAlpha();
  // A parent alpha other than 1 also needs the tinted program, as the plain image program does not
  // read the alpha factors.
  const bool tinted = tinted_ || parentAlpha != 1.0;
  // Premultiplied colours have to fade along with their alpha: for 0.5 the factors are 0.5, 0.5,
  // 0.5, 0.5, otherwise 1, 1, 1, 0.5.
  const double renderAlpha[4] = {pma ? parentAlpha : 1.0, pma ? parentAlpha : 1.0,
                                 pma ? parentAlpha : 1.0, parentAlpha};
  static Ref<platform::geom::Matrix3D> renderMatrix = runtime::make<platform::geom::Matrix3D>();
  utils::MatrixUtil::convertTo3D(mvpMatrix, renderMatrix);
  core::RenderSupport::setBlendFactors(pma, blendMode.value_or(blendModeId()));

  platform::gpu::Context3D& context = requireContext();
  context.setProgram(Ref<platform::gpu::Program3D>(&program(context, tinted)));
  context.setProgramConstantsFromVector("vertex", 0, std::span<const double>(renderAlpha, 4), 1);
  context.setProgramConstantsFromMatrix("vertex", 1,
                                        std::span<const double, 16>(renderMatrix->rawData()), true);
  context.setVertexBufferAt(0, vertexBuffer_, VertexData::POSITION_OFFSET,
                            platform::gpu::VertexBufferFormat::FLOAT_2);
  // This condition mirrors the choice of program: the plain image program is the one that has no
  // colour input.
  if (!texture_ || tinted) {
    context.setVertexBufferAt(1, vertexBuffer_, VertexData::COLOR_OFFSET,
                              platform::gpu::VertexBufferFormat::FLOAT_4);
  }
  if (texture_) {
    context.setTextureAt(0, Ref<platform::gpu::TextureBase>(texture_->base()));
    context.setVertexBufferAt(2, vertexBuffer_, VertexData::TEXCOORD_OFFSET,
                              platform::gpu::VertexBufferFormat::FLOAT_2);
  }
  // Each quad is two triangles, so 10 quads draw 20 and the unused capacity is left out.
  context.drawTriangles(*indexBuffer_, 0, numQuads_ * 2);
  // The texture and vertex streams are unbound so that a following draw with other inputs does not
  // inherit them.
  if (texture_) {
    context.setTextureAt(0, nullptr);
    context.setVertexBufferAt(2, nullptr);
  }
  context.setVertexBufferAt(1, nullptr);
  context.setVertexBufferAt(0, nullptr);
}

void QuadBatch::compile(DisplayObject& object, std::vector<Ref<QuadBatch>>& quadBatches) {
  compileObject(object, quadBatches, -1, Matrix());
}

// Containers recurse with combined matrix, alpha and blend mode, while leaves are copied into the
// current batch. The index travels through every return value, so siblings carry on in the batch
// where the previous one stopped.
int QuadBatch::compileObject(DisplayObject& object, std::vector<Ref<QuadBatch>>& quadBatches,
                             int quadBatchID, const Matrix& transformationMatrix, double alpha,
                             BlendModeId blendMode, bool ignoreCurrentFilter) {
  double objectAlpha = object.alpha();
  auto* container = dynamic_cast<DisplayObjectContainer*>(&object);
  auto* quad = dynamic_cast<Quad*>(&object);
  auto* batch = dynamic_cast<QuadBatch*>(&object);
  filters::FragmentFilter* filter = object.filter();
  const bool isRoot = quadBatchID == -1;
  BlendModeId mode = blendMode;
  if (isRoot) {
    // The root's own transformation, alpha and filter stay outside the compiled batches.
    quadBatchID = 0;
    objectAlpha = 1.0;
    mode = object.blendModeId();
    ignoreCurrentFilter = true;
    if (quadBatches.empty())
      quadBatches.push_back(runtime::make<QuadBatch>());
    else
      quadBatches[0]->reset();
  }
  // Mode ABOVE compiles the object before the filter's output and BELOW after it; any other mode
  // leaves only the output. The repeated calls pass true for ignoreCurrentFilter, or they would
  // enter this branch again without end.
  if (filter && !ignoreCurrentFilter) {
    if (filter->mode() == filters::FragmentFilterMode::ABOVE) {
      quadBatchID =
          compileObject(object, quadBatches, quadBatchID, transformationMatrix, alpha, mode, true);
    }
    Ref<QuadBatch> output = filter->compile(object);
    quadBatchID =
        compileObject(*output, quadBatches, quadBatchID, transformationMatrix, alpha, mode);
    if (filter->mode() == filters::FragmentFilterMode::BELOW) {
      quadBatchID =
          compileObject(object, quadBatches, quadBatchID, transformationMatrix, alpha, mode, true);
    }
  } else if (container) {
    const double childAlpha = alpha * objectAlpha;
    Matrix childMatrix;
    for (int i = 0; i < container->numChildren(); ++i) {
      DisplayObject& child = *container->getChildAt(i);
      if (!child.hasVisibleArea()) continue;
      const BlendModeId childMode =
          child.blendModeId() == BlendModeId::AUTO ? mode : child.blendModeId();
      const Matrix& m = transformationMatrix;
      // Each child starts from the container's matrix again; otherwise the transformations of
      // earlier siblings would add up.
      childMatrix.setTo(m.a, m.b, m.c, m.d, m.tx, m.ty);
      core::RenderSupport::transformMatrixForObject(childMatrix, child);
      quadBatchID =
          compileObject(child, quadBatches, quadBatchID, childMatrix, childAlpha, childMode);
    }
  } else if (quad || batch) {
    // Casting a null quad gives null, so a batch falls through to its own texture.
    auto* image = dynamic_cast<Image*>(quad);
    textures::Texture* texture = image ? image->texture() : batch ? batch->texture() : nullptr;
    const textures::Smoothing smoothing = image   ? image->smoothingMode()
                                          : batch ? batch->smoothing()
                                                  : textures::Smoothing::BILINEAR;
    const bool tinted = quad ? quad->tinted() : batch->tinted();
    const int numQuads = quad ? 1 : batch->numQuads();
    const bool pma = quad ? quad->premultipliedAlpha() : batch->premultipliedAlpha();
    QuadBatch* current = quadBatches[quadBatchID].get();
    // The state test takes the full alpha, but the add calls below get alpha without the object's
    // share, because they multiply it in themselves. With 0.5 outside and 0.8 on the quad the
    // result is 0.4; passing the product would give 0.32.
    if (current->isStateChange(tinted, alpha * objectAlpha, texture, smoothing, mode, numQuads,
                               pma)) {
      ++quadBatchID;
      if (static_cast<int>(quadBatches.size()) <= quadBatchID) {
        quadBatches.push_back(runtime::make<QuadBatch>());
      }
      current = quadBatches[quadBatchID].get();
      // A reused batch still holds quads from an earlier compile, so it is emptied before the
      // first one is added.
      current->reset();
    }
    if (quad)
      current->addQuad(*quad, alpha, texture, smoothing, &transformationMatrix, mode);
    else
      current->addQuadBatch(*batch, alpha, &transformationMatrix, mode);
  } else {
    runtime::raise("Unsupported display object: " + object.classInfo().qualifiedName());
  }
  if (isRoot) {
    // Only the root call trims the list, once the last index is known: with 5 batches and a last
    // index of 2, two are disposed.
    while (static_cast<int>(quadBatches.size()) > quadBatchID + 1) {
      Ref<QuadBatch> surplus = quadBatches.back();
      quadBatches.pop_back();
      surplus->dispose();
    }
  }
  return quadBatchID;
}

Ref<Rectangle> QuadBatch::getBounds(DisplayObject* targetSpace, Ref<Rectangle> result) {
  if (!result) result = runtime::make<Rectangle>();
  const Matrix* matrix = nullptr;
  if (targetSpace != this) {
    getTransformationMatrix(targetSpace, Ref<Matrix>(&helperMatrix()));
    matrix = &helperMatrix();
  }
  // The range stops at the quads in use, since spare vertices would otherwise stretch the box.
  vertexData_->getBounds(*result, matrix, 0, numQuads_ * 4);
  return result;
}

void QuadBatch::dispose() {
  if (core::Engine* engine = core::Engine::current()) {
    engine->stage3D()->removeEventListener(events::Event::CONTEXT3D_CREATE, contextListener());
  }
  vertexData_->setNumVertices(0);
  indexData_.clear();
  if (vertexBuffer_) vertexBuffer_->dispose();
  if (indexBuffer_) indexBuffer_->dispose();
  vertexBuffer_.reset();
  indexBuffer_.reset();
  DisplayObject::dispose();
}

platform::gpu::Program3D& QuadBatch::program(platform::gpu::Context3D& context, bool tinted) {
  // The state is packed into one number, so the usual draw compares integers and does not build a
  // name.
  const uint32_t bits = texture_ ? programBits(tinted, texture_->mipMapping(), texture_->repeat(),
                                               texture_->textureFormat(), smoothing_)
                                 : kQuadProgramBits;
  // A replaced registration disposes the old program; a new context brings new programs.
  if (!program_ || program_->isDisposed() || programContext_ != &context || programBits_ != bits) {
    core::Engine* engine = core::Engine::current();
    if (!engine) runtime::throwNullReference();
    program_ = engine->getProgram(
        texture_ ? getImageProgramName(tinted, texture_->mipMapping(), texture_->repeat(),
                                       texture_->textureFormat(), smoothing_)
                 : QUAD_PROGRAM_NAME);
    if (!program_) runtime::raise("A program must be set before drawing.", 3600);
    programContext_ = &context;
    programBits_ = bits;
  }
  return *program_;
}

// The options fill the five low bits and the format starts at bit 5. Format values have to stay
// below 4, since 4 would reach 128, the value kept for the quad program.
uint32_t QuadBatch::programBits(bool tinted, bool mipMap, bool repeat,
                                platform::gpu::TextureFormat format,
                                textures::Smoothing smoothing) {
  // Bilinear smoothing and "bgra" add nothing, so the common programs keep the short names.
  static constexpr std::array<uint32_t, 3> smoothingBits = {8, 0, 16};
  return (tinted ? 1 : 0) | (mipMap ? 2 : 0) | (repeat ? 4 : 0) |
         smoothingBits[static_cast<size_t>(smoothing)] | (static_cast<uint32_t>(format) << 5);
}

std::string QuadBatch::getImageProgramName(bool tinted, bool mipMap, bool repeat,
                                           platform::gpu::TextureFormat format,
                                           textures::Smoothing smoothing) {
  const uint32_t bits = programBits(tinted, mipMap, repeat, format, smoothing);
  static std::map<uint32_t, std::string> cache;
  auto it = cache.find(bits);
  if (it != cache.end()) return it->second;
  char hex[16];
  // The name is the bit value in hex: tinted with mipmaps and bilinear "bgra" gives 3 and
  // "QB_i.3". Registration and lookup both build it here, so they agree.
  std::snprintf(hex, sizeof hex, "%x", bits);
  return cache[bits] = std::string("QB_i.") + hex;
}

void QuadBatch::registerPrograms() {
  core::Engine* engine = core::Engine::current();
  if (!engine) runtime::throwNullReference();
  // The quad program stands as the marker for the whole set, which is registered in one go.
  if (engine->hasProgram(QUAD_PROGRAM_NAME)) return;
  engine->registerProgramSource(QUAD_PROGRAM_NAME, kQuadVertex, kQuadFragment);
  for (bool tinted : {true, false}) {
    for (bool repeat : {true, false}) {
      for (bool mipMap : {true, false}) {
        for (textures::Smoothing smoothing :
             {textures::Smoothing::NONE, textures::Smoothing::BILINEAR,
              textures::Smoothing::TRILINEAR}) {
          for (platform::gpu::TextureFormat format :
               {platform::gpu::TextureFormat::BGRA, platform::gpu::TextureFormat::COMPRESSED,
                platform::gpu::TextureFormat::COMPRESSED_ALPHA}) {
            // A fresh copy for each combination keeps the placeholder available for the next one;
            // its five characters are the length replaced.
            std::string fragment = tinted ? kTintedFragment : kPlainFragment;
            fragment.replace(
                fragment.find("<\?\?\?>"), 5,
                core::RenderSupport::getTextureLookupFlags(format, mipMap, repeat, smoothing));
            engine->registerProgramSource(
                getImageProgramName(tinted, mipMap, repeat, format, smoothing),
                tinted ? kTintedVertex : kPlainVertex, fragment);
          }
        }
      }
    }
  }
}

}  // namespace engine::display
