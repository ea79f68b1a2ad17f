/*
 * Simulates a pool of particles and draws them as textured quads; the live ones fill the first
 * `numParticles_` slots. `advanceTime` ages and drops particles, emits new ones while
 * `emissionTime_` lasts and writes their corners into `vertexData_`, from which `render` uploads
 * and draws the live range in one call. `raiseCapacity` grows pool, vertex data, indices and GPU
 * buffers together, so slot i owns vertices 4i to 4i+3. `setup` must run before `initObject`,
 * which needs the texture to create the program and the buffers.
 */
#include "engine/extensions/ParticleSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/agal/AgalAssembler.h"
#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/errors/MissingContextError.h"
#include "engine/events/Event.h"
#include "engine/utils/MatrixUtil.h"
#include "platform/gpu/Context3D.h"
#include "platform/gpu/IndexBuffer3D.h"
#include "platform/gpu/Program3D.h"
#include "platform/gpu/Stage3D.h"
#include "platform/gpu/TextureBase.h"
#include "platform/gpu/VertexBuffer3D.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"
#include "runtime/core/Random.h"

namespace engine::extensions {

using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::Ref;
using utils::VertexData;

RUNTIME_DEFINE_CLASS(
    ParticleSystem, "engine.extensions::ParticleSystem",
    c.base<display::DisplayObject>()
        .implements<animation::IAnimatable>()
        .accessor("isEmitting", &ParticleSystem::isEmitting)
        .accessor("capacity", &ParticleSystem::capacity)
        .accessor("numParticles", &ParticleSystem::numParticles)
        .accessor("maxCapacity", &ParticleSystem::maxCapacity, &ParticleSystem::setMaxCapacity)
        .accessor("emissionRate", &ParticleSystem::emissionRate, &ParticleSystem::setEmissionRate)
        .accessor("emitterX", &ParticleSystem::emitterX, &ParticleSystem::setEmitterX)
        .accessor("emitterY", &ParticleSystem::emitterY, &ParticleSystem::setEmitterY)
        .accessor("blendFactorSource", &ParticleSystem::blendFactorSource,
                  &ParticleSystem::setBlendFactorSource)
        .accessor("blendFactorDestination", &ParticleSystem::blendFactorDestination,
                  &ParticleSystem::setBlendFactorDestination)
        .accessor("texture", &ParticleSystem::texture, &ParticleSystem::setTexture)
        .method("advanceTime", &ParticleSystem::advanceTime)
        .method("populate", &ParticleSystem::populate))

namespace {

// The registers must agree with `render`: va0 is position, va1 colour, va2 texture coordinates.
// `m44` reads four constants, vc0 to vc3, so the render alpha sits in vc4. v0 and v1 feed the
// fragment shader built in `createProgram`.
constexpr const char* kVertexShader = "m44 op, va0, vc0 \nmul v0, va1, vc4 \nmov v1, va2      \n";

platform::gpu::Context3D& requireContext() {
  platform::gpu::Context3D* context = core::Engine::context();
  if (!context) runtime::raise<errors::MissingContextError>("Engine context is missing");
  return *context;
}

// A negative maximum would let `populate` drive the live count below zero.
int limitCapacity(int value) {
  return std::clamp(value, 0, ParticleSystem::MAX_CAPACITY_LIMIT);
}

// The assembler reports a failure through `error()`, so it is read after the call and raised
// before bad code can be registered.
Ref<runtime::ByteArray> assemble(const char* mode, const std::string& source) {
  auto assembler = runtime::make<agal::AgalAssembler>();
  Ref<runtime::ByteArray> code = assembler->assemble(mode, source, 1);
  if (!assembler->error().empty()) runtime::raise(assembler->error());
  return code;
}

}  // namespace

// Touches no GPU resource; that waits for `initObject`.
ParticleSystem::ParticleSystem(const Ref<textures::Texture>& texture, double emissionRate,
                               int initialCapacity, int maxCapacity,
                               const std::string& blendFactorSource,
                               const std::string& blendFactorDest) {
  setup(texture, emissionRate, initialCapacity, maxCapacity, blendFactorSource, blendFactorDest);
}

// Leaves the texture unset, so `setup` has to follow before `initObject` uses it.
ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::setup(const Ref<textures::Texture>& texture, double emissionRate,
                           int initialCapacity, int maxCapacity,
                           const std::string& blendFactorSource,
                           const std::string& blendFactorDest) {
  if (!texture) runtime::raise<runtime::ArgumentError>("texture must not be null");
  texture_ = texture;
  premultipliedAlpha_ = texture->premultipliedAlpha();
  emissionRate_ = emissionRate;
  initialCapacity_ = initialCapacity;
  maxCapacity_ = limitCapacity(maxCapacity);
  blendFactorDestination_ = blendFactorDest.empty() ? "oneMinusSourceAlpha" : blendFactorDest;
  // Premultiplied colours already carry their alpha: red 1 at alpha 0.5 is stored as 0.5, and the
  // factor "sourceAlpha" would halve it again to 0.25.
  if (!blendFactorSource.empty())
    blendFactorSource_ = blendFactorSource;
  else
    blendFactorSource_ = premultipliedAlpha_ ? "one" : "sourceAlpha";
}

void ParticleSystem::initObject() {
  DisplayObject::initObject();
  createProgram();
  // The pool is still empty here, so a negative initial capacity ends as 0 and one above the
  // maximum is cut to it.
  raiseCapacity(initialCapacity_);
  stage3D_ = Ref<platform::gpu::Stage3D>(core::Engine::current()->stage3D());
  stage3D_->addEventListener(events::Event::CONTEXT3D_CREATE, contextListener(), false, 0, true);
}

// Makes the listener anew on each call, for adding and for removing. The removal in `dispose`
// therefore relies on the second one matching the first.
Ref<runtime::Function> ParticleSystem::contextListener() {
  return runtime::method(this, &ParticleSystem::onContextCreated)->weakBinding();
}

// Programs and buffers belong to the context they were made in. Raising by 0 adds no slot but
// still recreates the buffers from the vertex data and indices kept in memory, so the particles
// live on.
void ParticleSystem::onContextCreated(const runtime::Value&) {
  createProgram();
  raiseCapacity(0);
}

// The listener goes first, so that a later context does not bring the buffers back. The program is
// left alone because the engine holds it by name for other systems too. The null checks let this
// part run twice.
void ParticleSystem::dispose() {
  if (stage3D_) {
    stage3D_->removeEventListener(events::Event::CONTEXT3D_CREATE, contextListener());
    stage3D_.reset();
  }
  if (vertexBuffer_) vertexBuffer_->dispose();
  if (indexBuffer_) indexBuffer_->dispose();
  vertexBuffer_.reset();
  indexBuffer_.reset();
  DisplayObject::dispose();
}

Ref<Particle> ParticleSystem::createParticle() {
  return runtime::make<Particle>();
}

// A reused slot still holds its last particle's values. Alpha and scale are not reset here because
// `emitParticles` and `populate` call `advanceParticle` right after, which sets both.
void ParticleSystem::initParticle(Particle& particle) {
  particle.x = emitterX_;
  particle.y = emitterY_;
  particle.currentTime = 0;
  particle.totalTime = 1;
  particle.color = static_cast<uint32_t>(runtime::Random::next() * 16777215);
}

// Alpha and scale come from the age before this step. From age 0, a step of 0.1 moves y by 25 and
// gives alpha 1 and scale 0; the next one gives alpha 0.9 and scale 0.1.
void ParticleSystem::advanceParticle(Particle& particle, double passedTime) {
  particle.y += passedTime * 250;
  particle.alpha = 1.0 - particle.currentTime / particle.totalTime;
  particle.scale = 1.0 - particle.alpha;
  particle.currentTime += passedTime;
}

// Adds up to `byAmount` slots within the maximum, summing in 64 bits so that a large request
// cannot overflow. With 32 slots and a maximum of 50, raising by 32 gives 50.
void ParticleSystem::raiseCapacity(int byAmount) {
  const int oldCapacity = capacity();
  // The pool never shrinks, so the buffers always hold every slot, however low the maximum.
  const int newCapacity = static_cast<int>(std::max<int64_t>(
      oldCapacity, std::min<int64_t>(maxCapacity_, int64_t{oldCapacity} + byAmount)));
  // Checked before anything grows; failing later would leave more slots than the buffers hold.
  requireContext();
  auto corners = runtime::make<VertexData>(4);
  // Corners run top left, top right, bottom left, bottom right, the order in which
  // `updateVertices` sets the positions.
  corners->setTexCoords(0, 0, 0);
  corners->setTexCoords(1, 1, 0);
  corners->setTexCoords(2, 0, 1);
  corners->setTexCoords(3, 1, 1);
  texture_->adjustVertexData(*corners, 0, 4);
  particles_.reserve(static_cast<size_t>(newCapacity));
  indices_.reserve(static_cast<size_t>(newCapacity) * 6);
  for (int i = oldCapacity; i < newCapacity; ++i) {
    particles_.push_back(createParticle());
    vertexData_->append(*corners);
    const uint32_t v = static_cast<uint32_t>(i) * 4;
    // Two triangles that share the diagonal between the second and third corner. Slot 2 starts at
    // vertex 8 and gives 8, 9, 10 and 9, 11, 10.
    indices_.insert(indices_.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
  }
  createBuffers();
}

// A buffer's size is fixed when it is created, so growth means replacing it. With no slots both
// references stay null, which `render` takes as nothing to draw.
void ParticleSystem::createBuffers() {
  if (vertexBuffer_) vertexBuffer_->dispose();
  if (indexBuffer_) indexBuffer_->dispose();
  vertexBuffer_.reset();
  indexBuffer_.reset();
  const int slots = capacity();
  if (slots == 0) return;
  platform::gpu::Context3D& context = requireContext();
  vertexBuffer_ = context.createVertexBuffer(slots * 4, VertexData::ELEMENTS_PER_VERTEX);
  vertexBuffer_->uploadFromVector(std::span<const double>(vertexData_->rawData()), 0, slots * 4);
  indexBuffer_ = context.createIndexBuffer(slots * 6);
  indexBuffer_->uploadFromVector(std::span<const uint32_t>(indices_), 0, slots * 6);
  // Sized like the vertex data, so that the copy in `render` fits for any live count.
  uploadData_.resize(vertexData_->rawData().size());
}

void ParticleSystem::createProgram() {
  requireContext();
  core::Engine& engine = *core::Engine::current();
  const platform::gpu::TextureFormat format = texture_->textureFormat();
  const bool mipMapping = texture_->mipMapping();
  // The name carries just what changes the sampler options below, texture format and mipmapping,
  // so systems that agree in both share one program.
  const std::string name = "ext.ParticleSystem." + texture_->format() + (mipMapping ? "+mm" : "");
  program_ = engine.getProgram(name);
  if (program_) return;
  std::string options =
      std::string("2d, clamp, linear, ") + (mipMapping ? "mipnearest" : "mipnone");
  if (format == platform::gpu::TextureFormat::COMPRESSED)
    options += ", dxt1";
  else if (format == platform::gpu::TextureFormat::COMPRESSED_ALPHA)
    options += ", dxt5";
  // The sampled texel times v0, the particle colour that the vertex shader has already multiplied
  // by the render alpha.
  const std::string fragmentShader = "tex ft1, v1, fs0 <" + options + "> \nmul oc, ft1, v0";
  Ref<runtime::ByteArray> vertexCode = assemble(agal::AgalAssembler::VERTEX, kVertexShader);
  Ref<runtime::ByteArray> fragmentCode = assemble(agal::AgalAssembler::FRAGMENT, fragmentShader);
  engine.registerProgram(name, *vertexCode, *fragmentCode);
  program_ = engine.getProgram(name);
}

void ParticleSystem::start(double duration) {
  // The duration replaces what was left of an earlier start and is not added to it. A rate of 0
  // makes the call do nothing.
  if (emissionRate_ != 0) emissionTime_ = duration;
}

// Without clearing, the live particles run out and the last one triggers "complete" in
// `ageParticles`. With clearing that loop finds none, so no event follows.
void ParticleSystem::stop(bool clearParticles) {
  emissionTime_ = 0;
  if (clearParticles) numParticles_ = 0;
}

void ParticleSystem::advanceTime(double passedTime) {
  Ref<ParticleSystem> keepAlive(this);  // a "complete" listener may drop the last reference
  // Ageing comes before emission, because `emitParticles` already advances its new particles by
  // their share of this pass. Vertices come last, to show the final state of both.
  ageParticles(passedTime);
  if (emissionTime_ > 0) emitParticles(passedTime);
  updateVertices();
}

// Keeps the live particles packed at the front. If A of A, B, C is dead, the swap gives C, B, A
// with two live, and C is looked at next in the same slot. Swapping instead of overwriting keeps
// A's record in the pool for reuse.
void ParticleSystem::ageParticles(double passedTime) {
  int i = 0;
  while (i < numParticles_) {
    Particle& particle = *particles_[static_cast<size_t>(i)];
    if (particle.currentTime < particle.totalTime) {
      advanceParticle(particle, passedTime);
      ++i;
      continue;
    }
    // The last live record takes the dead one's slot and is examined next.
    const int last = numParticles_ - 1;
    if (i != last)
      std::swap(particles_[static_cast<size_t>(i)], particles_[static_cast<size_t>(last)]);
    --numParticles_;
    // The exact comparison works because `stop` sets 0 and `emitParticles` clamps the remaining
    // time to 0.
    if (numParticles_ == 0 && emissionTime_ == 0) {
      dispatchEvent(*runtime::make<events::Event>(events::Event::COMPLETE));
    }
  }
}

void ParticleSystem::emitParticles(double passedTime) {
  // A rate of 0 or less would never let the frame time fall below 0 (or always push it further
  // up): nothing is emitted then, and the clock waits for a usable rate.
  if (emissionRate_ > 0) {
    // `frameTime_` carries the remainder between passes. At a rate of 4 the interval is 0.25; from
    // 0, a pass of 0.6 emits particles aged 0.6, 0.35 and 0.1 and leaves -0.15, so the next one is
    // due 0.15 later.
    frameTime_ += passedTime;
    const double interval = 1.0 / emissionRate_;
    while (frameTime_ > 0) {
      if (numParticles_ < maxCapacity_) {
        // Doubles the pool; the 1 gets an empty one started. This must precede taking the
        // reference below, since growing can move the pool's storage.
        if (numParticles_ == capacity()) raiseCapacity(std::max(capacity(), 1));
        Particle& particle = *particles_[static_cast<size_t>(numParticles_++)];
        initParticle(particle);
        advanceParticle(particle, frameTime_);
      }
      // Runs at the maximum as well: particles due then are dropped, not postponed, and the loop
      // still ends.
      frameTime_ -= interval;
    }
  }
  // Outside the rate check, so a limited duration runs out even when nothing can be emitted.
  if (emissionTime_ != FOREVER) emissionTime_ = std::max(0.0, emissionTime_ - passedTime);
}

void ParticleSystem::updateVertices() {
  const double width = texture_->width();
  const double height = texture_->height();
  VertexData& data = *vertexData_;
  for (int i = 0; i < numParticles_; ++i) {
    const Particle& particle = *particles_[static_cast<size_t>(i)];
    const int vertexID = i * 4;
    // Half the scaled size in whole units, so the quad lies evenly around the particle. A width of
    // 15 at scale 0.9 is 13.5, cut to 13 and halved to 6, which makes a quad 12 wide.
    const double xo = runtime::toInt32(width * particle.scale) >> 1;
    const double yo = runtime::toInt32(height * particle.scale) >> 1;
    const double x = particle.x;
    const double y = particle.y;
    for (int v = vertexID; v < vertexID + 4; ++v) {
      data.setColor(v, particle.color);
      data.setAlpha(v, particle.alpha);
    }
    // Not-a-number differs from 0, so it needs its own test to be drawn unrotated instead of
    // spoiling the positions.
    if (particle.rotation != 0 && !std::isnan(particle.rotation)) {
      const double c = std::cos(particle.rotation);
      const double s = std::sin(particle.rotation);
      // Each corner offset is turned by (c * dx - s * dy, s * dx + c * dy); here dx is -xo and dy
      // is -yo.
      data.setPosition(vertexID, x - c * xo + s * yo, y - s * xo - c * yo);
      data.setPosition(vertexID + 1, x + c * xo + s * yo, y + s * xo - c * yo);
      data.setPosition(vertexID + 2, x - c * xo - s * yo, y - s * xo + c * yo);
      data.setPosition(vertexID + 3, x + c * xo - s * yo, y + s * xo + c * yo);
    } else {
      data.setPosition(vertexID, x - xo, y - yo);
      data.setPosition(vertexID + 1, x + xo, y - yo);
      data.setPosition(vertexID + 2, x - xo, y + yo);
      data.setPosition(vertexID + 3, x + xo, y + yo);
    }
  }
}

// Adds particles at random ages, as if the system had been running. It writes no vertices, so
// `advanceTime` has to run before `render` can draw them in place.
void ParticleSystem::populate(int count) {
  if (count < 0) runtime::raise<runtime::ArgumentError>("count must not be negative");
  // If the maximum was lowered below the live count, this goes negative: with 10 live and a
  // maximum of 6 it is -4, the loop is skipped and 6 stay live.
  count = std::min(count, maxCapacity_ - numParticles_);
  if (numParticles_ + count > capacity()) raiseCapacity(numParticles_ + count - capacity());
  for (int j = 0; j < count; ++j) {
    Particle& particle = *particles_[static_cast<size_t>(numParticles_ + j)];
    initParticle(particle);
    advanceParticle(particle, runtime::Random::next() * particle.totalTime);
  }
  numParticles_ += count;
}

void ParticleSystem::render(core::RenderSupport& support, double parentAlpha) {
  // Without buffers (no slots, or disposed) there is nothing to draw from.
  if (numParticles_ == 0 || !vertexBuffer_) return;
  // Quads collected so far must be drawn first, or they would end up on top of the particles and
  // with changed context state.
  support.finishQuadBatch();
  support.raiseDrawCount();
  const double alpha = parentAlpha * this->alpha();
  // Premultiplied colours have to fade together with alpha. A parent alpha of 0.5 and an own alpha
  // of 0.5 give 0.25 in all four factors, or otherwise 1, 1, 1, 0.25.
  const double a = texture_->premultipliedAlpha() ? alpha : 1.0;
  static std::array<double, 4> renderAlpha{1, 1, 1, 1};
  renderAlpha = {a, a, a, alpha};
  platform::gpu::Context3D& context = requireContext();

  const int numVertices = numParticles_ * 4;
  const auto& raw = vertexData_->rawData();
  const auto numFloats = static_cast<ptrdiff_t>(numVertices) * VertexData::ELEMENTS_PER_VERTEX;
  // Converts the live range from double to float for the upload; slots behind it are neither
  // copied nor drawn.
  std::copy(raw.begin(), raw.begin() + numFloats, uploadData_.begin());
  vertexBuffer_->uploadFromVector(
      std::span<const float>(uploadData_.data(), static_cast<size_t>(numFloats)), 0, numVertices);
  indexBuffer_->uploadFromVector(std::span<const uint32_t>(indices_), 0, numParticles_ * 6);

  context.setBlendFactors(blendFactorSource_, blendFactorDestination_);
  context.setTextureAt(0, Ref<platform::gpu::TextureBase>(texture_->base()));
  context.setProgram(program_);
  context.setProgramConstantsFromMatrix("vertex", 0, support.mvpMatrix3D(), true);
  context.setProgramConstantsFromVector("vertex", 4, std::span<const double>(renderAlpha), 1);
  context.setVertexBufferAt(0, vertexBuffer_, VertexData::POSITION_OFFSET,
                            platform::gpu::VertexBufferFormat::FLOAT_2);
  context.setVertexBufferAt(1, vertexBuffer_, VertexData::COLOR_OFFSET,
                            platform::gpu::VertexBufferFormat::FLOAT_4);
  context.setVertexBufferAt(2, vertexBuffer_, VertexData::TEXCOORD_OFFSET,
                            platform::gpu::VertexBufferFormat::FLOAT_2);
  context.drawTriangles(*indexBuffer_, 0, numParticles_ * 2);

  // Bindings stay in the context until changed, so they are cleared to keep later draws from
  // picking up these streams.
  context.setTextureAt(0, nullptr);
  context.setVertexBufferAt(0, nullptr);
  context.setVertexBufferAt(1, nullptr);
  context.setVertexBufferAt(2, nullptr);
}

// Maps only the system's origin and returns an empty rectangle there, whatever area the particles
// cover. Moved to (100, 50) in its parent, it gives (100, 50, 0, 0) in the parent's space. The
// static helpers are shared by all systems and hold nothing between calls.
Ref<Rectangle> ParticleSystem::getBounds(DisplayObject* targetSpace, Ref<Rectangle> resultRect) {
  static Ref<Matrix> helperMatrix = runtime::make<Matrix>();
  static Ref<Point> helperPoint = runtime::make<Point>();
  getTransformationMatrix(targetSpace, helperMatrix);
  utils::MatrixUtil::transformCoords(*helperMatrix, 0, 0, *helperPoint);
  if (!resultRect) resultRect = runtime::make<Rectangle>();
  resultRect->setTo(helperPoint->x, helperPoint->y, 0, 0);
  return resultRect;
}

void ParticleSystem::setMaxCapacity(int value) {
  // Removes no particle by itself. Emission pauses while the live count is at or above the new
  // maximum.
  maxCapacity_ = limitCapacity(value);
}

void ParticleSystem::setTexture(const Ref<textures::Texture>& value) {
  if (!value) runtime::raise<runtime::ArgumentError>("texture must not be null");
  texture_ = value;
  // The new texture may differ in format or mipmapping and so need another program.
  createProgram();
}

}  // namespace engine::extensions
