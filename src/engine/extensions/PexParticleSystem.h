#pragma once

#include <string>

#include "engine/extensions/ColorArgb.h"
#include "engine/extensions/ParticleSystem.h"
#include "runtime/formats/XML.h"

namespace engine::extensions {

// The particle system configured from a particle-designer document (.pex): a gravity emitter
// (direction, speed, gravity, radial and tangential acceleration) or a radial one (particles
// circling the emitter on a shrinking radius), with every start value drawn from a parameter
// and its variance, and size, rotation and colour interpolated over the lifetime. The emission
// rate keeps about `maxNumParticles` particles alive; the pool is made whole at once.
class PexParticleSystem : public ParticleSystem {
  RUNTIME_CLASS
 public:
  static constexpr int EMITTER_TYPE_GRAVITY = 0;
  static constexpr int EMITTER_TYPE_RADIAL = 1;

  // ArgumentError "unsupported blending function: <n>" for a blend factor outside the table,
  // before the texture is looked at.
  PexParticleSystem(const runtime::Ref<runtime::XML>& config,
                    const runtime::Ref<textures::Texture>& texture);

  void updateEmissionRate();
  // Missing elements or attributes read as not-a-number, 0, or "zero" for blend factors.
  void parseConfig(const runtime::XML& config);

  // Every parameter reads and writes its field, except the two setters below. Changes reach
  // particles initialised afterwards; emitter type, gravity and minimum radius act at once.
  int emitterType() const { return emitterType_; }
  void setEmitterType(int value) { emitterType_ = value; }
  double emitterXVariance() const { return emitterXVariance_; }
  void setEmitterXVariance(double value) { emitterXVariance_ = value; }
  double emitterYVariance() const { return emitterYVariance_; }
  void setEmitterYVariance(double value) { emitterYVariance_ = value; }
  int maxNumParticles() const { return maxNumParticles_; }
  // Sets `maxCapacity` and keeps what that allows (the pool grows during emission), then the
  // emission rate.
  void setMaxNumParticles(int value);
  double lifespan() const { return lifespan_; }
  // At least 0.01 (not-a-number stays), then the emission rate.
  void setLifespan(double value);
  double lifespanVariance() const { return lifespanVariance_; }
  void setLifespanVariance(double value) { lifespanVariance_ = value; }
  double startSize() const { return startSize_; }
  void setStartSize(double value) { startSize_ = value; }
  double startSizeVariance() const { return startSizeVariance_; }
  void setStartSizeVariance(double value) { startSizeVariance_ = value; }
  double endSize() const { return endSize_; }
  void setEndSize(double value) { endSize_ = value; }
  double endSizeVariance() const { return endSizeVariance_; }
  void setEndSizeVariance(double value) { endSizeVariance_ = value; }
  double emitAngle() const { return emitAngle_; }
  void setEmitAngle(double value) { emitAngle_ = value; }
  double emitAngleVariance() const { return emitAngleVariance_; }
  void setEmitAngleVariance(double value) { emitAngleVariance_ = value; }
  double startRotation() const { return startRotation_; }
  void setStartRotation(double value) { startRotation_ = value; }
  double startRotationVariance() const { return startRotationVariance_; }
  void setStartRotationVariance(double value) { startRotationVariance_ = value; }
  double endRotation() const { return endRotation_; }
  void setEndRotation(double value) { endRotation_ = value; }
  double endRotationVariance() const { return endRotationVariance_; }
  void setEndRotationVariance(double value) { endRotationVariance_ = value; }
  double speed() const { return speed_; }
  void setSpeed(double value) { speed_ = value; }
  double speedVariance() const { return speedVariance_; }
  void setSpeedVariance(double value) { speedVariance_ = value; }
  double gravityX() const { return gravityX_; }
  void setGravityX(double value) { gravityX_ = value; }
  double gravityY() const { return gravityY_; }
  void setGravityY(double value) { gravityY_ = value; }
  double radialAcceleration() const { return radialAcceleration_; }
  void setRadialAcceleration(double value) { radialAcceleration_ = value; }
  double radialAccelerationVariance() const { return radialAccelerationVariance_; }
  void setRadialAccelerationVariance(double value) { radialAccelerationVariance_ = value; }
  double tangentialAcceleration() const { return tangentialAcceleration_; }
  void setTangentialAcceleration(double value) { tangentialAcceleration_ = value; }
  double tangentialAccelerationVariance() const { return tangentialAccelerationVariance_; }
  void setTangentialAccelerationVariance(double value) { tangentialAccelerationVariance_ = value; }
  double maxRadius() const { return maxRadius_; }
  void setMaxRadius(double value) { maxRadius_ = value; }
  double maxRadiusVariance() const { return maxRadiusVariance_; }
  void setMaxRadiusVariance(double value) { maxRadiusVariance_ = value; }
  double minRadius() const { return minRadius_; }
  void setMinRadius(double value) { minRadius_ = value; }
  double rotatePerSecond() const { return rotatePerSecond_; }
  void setRotatePerSecond(double value) { rotatePerSecond_ = value; }
  double rotatePerSecondVariance() const { return rotatePerSecondVariance_; }
  void setRotatePerSecondVariance(double value) { rotatePerSecondVariance_ = value; }
  const runtime::Ref<ColorArgb>& startColor() const { return startColor_; }
  void setStartColor(const runtime::Ref<ColorArgb>& value) { startColor_ = value; }
  const runtime::Ref<ColorArgb>& startColorVariance() const { return startColorVariance_; }
  void setStartColorVariance(const runtime::Ref<ColorArgb>& value) { startColorVariance_ = value; }
  const runtime::Ref<ColorArgb>& endColor() const { return endColor_; }
  void setEndColor(const runtime::Ref<ColorArgb>& value) { endColor_ = value; }
  const runtime::Ref<ColorArgb>& endColorVariance() const { return endColorVariance_; }
  void setEndColorVariance(const runtime::Ref<ColorArgb>& value) { endColorVariance_ = value; }

 protected:
  runtime::Ref<Particle> createParticle() override;
  void initParticle(Particle& particle) override;
  void advanceParticle(Particle& particle, double passedTime) override;

 private:
  int emitterType_ = 0;
  double emitterXVariance_ = 0;
  double emitterYVariance_ = 0;
  int maxNumParticles_ = 0;
  double lifespan_ = 0;
  double lifespanVariance_ = 0;
  double startSize_ = 0;
  double startSizeVariance_ = 0;
  double endSize_ = 0;
  double endSizeVariance_ = 0;
  double emitAngle_ = 0;
  double emitAngleVariance_ = 0;
  double startRotation_ = 0;
  double startRotationVariance_ = 0;
  double endRotation_ = 0;
  double endRotationVariance_ = 0;
  double speed_ = 0;
  double speedVariance_ = 0;
  double gravityX_ = 0;
  double gravityY_ = 0;
  double radialAcceleration_ = 0;
  double radialAccelerationVariance_ = 0;
  double tangentialAcceleration_ = 0;
  double tangentialAccelerationVariance_ = 0;
  double maxRadius_ = 0;
  double maxRadiusVariance_ = 0;
  double minRadius_ = 0;
  double rotatePerSecond_ = 0;
  double rotatePerSecondVariance_ = 0;
  runtime::Ref<ColorArgb> startColor_;
  runtime::Ref<ColorArgb> startColorVariance_;
  runtime::Ref<ColorArgb> endColor_;
  runtime::Ref<ColorArgb> endColorVariance_;
};

}  // namespace engine::extensions
