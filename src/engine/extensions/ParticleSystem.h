#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/display/DisplayObject.h"
#include "engine/extensions/Particle.h"
#include "engine/textures/Texture.h"
#include "engine/utils/VertexData.h"

namespace platform::gpu {
class IndexBuffer3D;
class Program3D;
class Stage3D;
class VertexBuffer3D;
}  // namespace platform::gpu

namespace engine::extensions {

// Emits, ages, moves and draws many small quads of one texture with one draw call per frame.
// Records live in a pool that grows by doubling up to the maximum; dead ones are swapped behind
// the live range and reused. It moves only when a juggler advances it and rebuilds its GPU buffers
// and program whenever the GPU layer reports a new context. The default particle behaviour (random
// colour, falling, fading and growing) is meant to be replaced by subclasses.
class ParticleSystem : public display::DisplayObject, public animation::IAnimatable {
  RUNTIME_CLASS
 public:
  static constexpr int MAX_CAPACITY_LIMIT = 8192;
  // Emission time meaning "until `stop`".
  static constexpr double FOREVER = std::numeric_limits<double>::max();

  // ArgumentError "texture must not be null"; empty blend factors choose the defaults.
  ParticleSystem(const runtime::Ref<textures::Texture>& texture, double emissionRate,
                 int initialCapacity = 128, int maxCapacity = MAX_CAPACITY_LIMIT,
                 const std::string& blendFactorSource = "",
                 const std::string& blendFactorDest = "");
  ~ParticleSystem() override;
  // Builds the program and the first slots, which needs a GPU context (MissingContextError).
  void initObject() override;

  // Releases the buffers and the context listener; the texture and the shared program stay.
  void dispose() override;
  // The own origin with no size: particles never count, so hit tests never find the system.
  runtime::Ref<Rectangle> getBounds(DisplayObject* targetSpace,
                                    runtime::Ref<Rectangle> resultRect = nullptr) override;
  void render(core::RenderSupport& support, double parentAlpha) override;

  void start(double duration = FOREVER);
  // Without clearing, the live particles live out their lifetimes.
  void stop(bool clearParticles = false);
  void advanceTime(double passedTime) override;
  // Makes `count` more particles live at once, each aged by a random part of its lifetime;
  // ArgumentError for a negative count.
  void populate(int count);

  bool isEmitting() const { return emissionTime_ > 0 && emissionRate_ > 0; }
  int capacity() const { return vertexData_->numVertices() / 4; }
  int numParticles() const { return numParticles_; }
  int maxCapacity() const { return maxCapacity_; }
  // Existing slots stay when it is lowered.
  void setMaxCapacity(int value);
  double emissionRate() const { return emissionRate_; }
  void setEmissionRate(double value) { emissionRate_ = value; }
  double emitterX() const { return emitterX_; }
  void setEmitterX(double value) { emitterX_ = value; }
  double emitterY() const { return emitterY_; }
  void setEmitterY(double value) { emitterY_ = value; }
  const std::string& blendFactorSource() const { return blendFactorSource_; }
  void setBlendFactorSource(const std::string& value) { blendFactorSource_ = value; }
  const std::string& blendFactorDestination() const { return blendFactorDestination_; }
  void setBlendFactorDestination(const std::string& value) { blendFactorDestination_ = value; }
  const runtime::Ref<textures::Texture>& texture() const { return texture_; }
  // Existing slots keep their texture coordinates; ArgumentError for null.
  void setTexture(const runtime::Ref<textures::Texture>& value);

 protected:
  // For subclasses that compute the arguments of `setup` first.
  ParticleSystem();
  // The constructor's work before the second construction phase.
  void setup(const runtime::Ref<textures::Texture>& texture, double emissionRate,
             int initialCapacity, int maxCapacity, const std::string& blendFactorSource,
             const std::string& blendFactorDest);

  virtual runtime::Ref<Particle> createParticle();
  virtual void initParticle(Particle& particle);
  virtual void advanceParticle(Particle& particle, double passedTime);
  // Grows the pool (never shrinks it) and rebuilds both GPU buffers for the whole pool.
  void raiseCapacity(int byAmount);
  void createProgram();
  void onContextCreated(const runtime::Value& event);

  double emitterX_ = 0;
  double emitterY_ = 0;
  bool premultipliedAlpha_ = false;
  std::string blendFactorSource_;
  std::string blendFactorDestination_;

 private:
  void ageParticles(double passedTime);
  void emitParticles(double passedTime);
  void updateVertices();
  void createBuffers();
  runtime::Ref<runtime::Function> contextListener();

  int numParticles_ = 0;
  int maxCapacity_ = 0;
  int initialCapacity_ = 0;
  runtime::Ref<textures::Texture> texture_;
  std::vector<runtime::Ref<Particle>> particles_;
  runtime::Ref<platform::gpu::Program3D> program_;
  runtime::Ref<utils::VertexData> vertexData_ = runtime::make<utils::VertexData>(0, false);
  runtime::Ref<platform::gpu::VertexBuffer3D> vertexBuffer_;
  std::vector<uint32_t> indices_;
  runtime::Ref<platform::gpu::IndexBuffer3D> indexBuffer_;
  std::vector<float> uploadData_;
  double frameTime_ = 0;
  double emissionRate_ = 0;
  double emissionTime_ = 0;
  runtime::Ref<platform::gpu::Stage3D> stage3D_;
};

}  // namespace engine::extensions
