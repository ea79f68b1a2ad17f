/*
 * Turns a particle-designer document into emitter parameters and moves particles by them. The
 * constructor reads the document first, then hands the texture, emission rate and capacity to the
 * base set-up. After that the base class works through three overrides: one makes a record, one
 * draws its start values and rates of change, and one adds those rates for the time passed. Angles
 * are held in radians, and the emission rate is derived from the particle limit and the lifespan,
 * so it must be recomputed when either changes.
 */
#include "engine/extensions/PexParticleSystem.h"

#include <array>
#include <cmath>

#include "engine/extensions/PexParticle.h"
#include "engine/utils/MathUtil.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"
#include "runtime/core/Random.h"
#include "runtime/formats/XMLList.h"

namespace engine::extensions {

using runtime::Ref;
using runtime::XML;

// Writes by name go through the same setters as C++ calls, so setting maxNumParticles or lifespan
// also recomputes the emission rate.
RUNTIME_DEFINE_CLASS(
    PexParticleSystem, "engine.extensions::PexParticleSystem",
    c.base<ParticleSystem>()
        .factory<Ref<XML>, Ref<textures::Texture>>()
        .accessor("emitterType", &PexParticleSystem::emitterType,
                  &PexParticleSystem::setEmitterType)
        .accessor("emitterXVariance", &PexParticleSystem::emitterXVariance,
                  &PexParticleSystem::setEmitterXVariance)
        .accessor("emitterYVariance", &PexParticleSystem::emitterYVariance,
                  &PexParticleSystem::setEmitterYVariance)
        .accessor("maxNumParticles", &PexParticleSystem::maxNumParticles,
                  &PexParticleSystem::setMaxNumParticles)
        .accessor("lifespan", &PexParticleSystem::lifespan, &PexParticleSystem::setLifespan)
        .accessor("lifespanVariance", &PexParticleSystem::lifespanVariance,
                  &PexParticleSystem::setLifespanVariance)
        .accessor("startSize", &PexParticleSystem::startSize, &PexParticleSystem::setStartSize)
        .accessor("startSizeVariance", &PexParticleSystem::startSizeVariance,
                  &PexParticleSystem::setStartSizeVariance)
        .accessor("endSize", &PexParticleSystem::endSize, &PexParticleSystem::setEndSize)
        .accessor("endSizeVariance", &PexParticleSystem::endSizeVariance,
                  &PexParticleSystem::setEndSizeVariance)
        .accessor("emitAngle", &PexParticleSystem::emitAngle, &PexParticleSystem::setEmitAngle)
        .accessor("emitAngleVariance", &PexParticleSystem::emitAngleVariance,
                  &PexParticleSystem::setEmitAngleVariance)
        .accessor("startRotation", &PexParticleSystem::startRotation,
                  &PexParticleSystem::setStartRotation)
        .accessor("startRotationVariance", &PexParticleSystem::startRotationVariance,
                  &PexParticleSystem::setStartRotationVariance)
        .accessor("endRotation", &PexParticleSystem::endRotation,
                  &PexParticleSystem::setEndRotation)
        .accessor("endRotationVariance", &PexParticleSystem::endRotationVariance,
                  &PexParticleSystem::setEndRotationVariance)
        .accessor("speed", &PexParticleSystem::speed, &PexParticleSystem::setSpeed)
        .accessor("speedVariance", &PexParticleSystem::speedVariance,
                  &PexParticleSystem::setSpeedVariance)
        .accessor("gravityX", &PexParticleSystem::gravityX, &PexParticleSystem::setGravityX)
        .accessor("gravityY", &PexParticleSystem::gravityY, &PexParticleSystem::setGravityY)
        .accessor("radialAcceleration", &PexParticleSystem::radialAcceleration,
                  &PexParticleSystem::setRadialAcceleration)
        .accessor("radialAccelerationVariance", &PexParticleSystem::radialAccelerationVariance,
                  &PexParticleSystem::setRadialAccelerationVariance)
        .accessor("tangentialAcceleration", &PexParticleSystem::tangentialAcceleration,
                  &PexParticleSystem::setTangentialAcceleration)
        .accessor("tangentialAccelerationVariance",
                  &PexParticleSystem::tangentialAccelerationVariance,
                  &PexParticleSystem::setTangentialAccelerationVariance)
        .accessor("maxRadius", &PexParticleSystem::maxRadius, &PexParticleSystem::setMaxRadius)
        .accessor("maxRadiusVariance", &PexParticleSystem::maxRadiusVariance,
                  &PexParticleSystem::setMaxRadiusVariance)
        .accessor("minRadius", &PexParticleSystem::minRadius, &PexParticleSystem::setMinRadius)
        .accessor("rotatePerSecond", &PexParticleSystem::rotatePerSecond,
                  &PexParticleSystem::setRotatePerSecond)
        .accessor("rotatePerSecondVariance", &PexParticleSystem::rotatePerSecondVariance,
                  &PexParticleSystem::setRotatePerSecondVariance)
        .accessor("startColor", &PexParticleSystem::startColor, &PexParticleSystem::setStartColor)
        .accessor("startColorVariance", &PexParticleSystem::startColorVariance,
                  &PexParticleSystem::setStartColorVariance)
        .accessor("endColor", &PexParticleSystem::endColor, &PexParticleSystem::setEndColor)
        .accessor("endColorVariance", &PexParticleSystem::endColorVariance,
                  &PexParticleSystem::setEndColorVariance)
        .method("updateEmissionRate", &PexParticleSystem::updateEmissionRate))

namespace {

using Channels = std::array<double, 4>;

// p ± v: a fresh random draw for every use.
double vary(double value, double variance) {
  // Doubling a draw and subtracting 1 centres it on 0: with value 10 and variance 4, a draw of
  // 0.75 gives 10 + 4 * 0.5 = 12. A number is drawn even when the variance is 0, so the random
  // sequence moves on by one per call.
  return value + variance * (runtime::Random::next() * 2.0 - 1.0);
}

// Raises to `minimum`; not-a-number stays.
double atLeast(double value, double minimum) {
  // Comparing not-a-number with anything is false, so it falls through to the second branch.
  return value < minimum ? minimum : value;
}

std::string attribute(const XML& config, const char* element, const char* name) {
  return config.child(element)->attribute(name);
}

double number(const XML& config, const char* element, const char* name = "value") {
  return runtime::parseFloat(attribute(config, element, name));
}

double degrees(const XML& config, const char* element) {
  // Documents carry degrees while the fields, and therefore the public angle setters, use radians.
  return utils::deg2rad(number(config, element));
}

int integer(const XML& config, const char* element) {
  // Text that does not parse becomes not-a-number, which the 32-bit conversion turns into 0.
  return runtime::toInt32(runtime::parseInt(attribute(config, element, "value")));
}

Ref<ColorArgb> color(const XML& config, const char* element) {
  return runtime::make<ColorArgb>(number(config, element, "red"), number(config, element, "green"),
                                  number(config, element, "blue"),
                                  number(config, element, "alpha"));
}

// The GL blend factor numbers the documents use, as context blend-factor names.
std::string blendFactor(const XML& config, const char* element) {
  // The attribute is decimal text while the cases are hexadecimal: "770" is 0x302 and gives
  // "sourceAlpha", and "1" gives "one".
  const int value = integer(config, element);
  switch (value) {
    case 0:
      return "zero";
    case 1:
      return "one";
    case 0x300:
      return "sourceColor";
    case 0x301:
      return "oneMinusSourceColor";
    case 0x302:
      return "sourceAlpha";
    case 0x303:
      return "oneMinusSourceAlpha";
    case 0x304:
      return "destinationAlpha";
    case 0x305:
      return "oneMinusDestinationAlpha";
    case 0x306:
      return "destinationColor";
    case 0x307:
      return "oneMinusDestinationColor";
    default:
      // The message shows the number in decimal, so 0x308 is reported as 776.
      runtime::raise<runtime::ArgumentError>("unsupported blending function: " +
                                             std::to_string(value));
  }
}

// The order red, green, blue, alpha must match the one in setChannels, since the arithmetic in
// between works by index alone.
Channels channelsOf(const ColorArgb& color) {
  return {color.red, color.green, color.blue, color.alpha};
}

// Only channels with a variance other than 0 draw a random number.
Channels withVariance(const ColorArgb& color, const ColorArgb& variance) {
  Channels result = channelsOf(color);
  const Channels spread = channelsOf(variance);
  for (size_t i = 0; i < result.size(); ++i) {
    // The sum is not clamped here: a channel of 0.9 with variance 0.2 and a draw of 0.9 becomes
    // 0.9 + 0.2 * 0.8 = 1.06.
    if (spread[i] != 0) result[i] += spread[i] * (runtime::Random::next() * 2.0 - 1.0);
  }
  return result;
}

// Writes into the existing object instead of replacing it, which lets a reused particle keep its
// two colour objects.
void setChannels(ColorArgb& color, const Channels& channels) {
  color.red = channels[0];
  color.green = channels[1];
  color.blue = channels[2];
  color.alpha = channels[3];
}

}  // namespace

PexParticleSystem::PexParticleSystem(const Ref<XML>& config,
                                     const Ref<textures::Texture>& texture) {
  // Must come before the set-up call, whose arguments are all fields filled here, apart from the
  // texture.
  parseConfig(*config);
  // A limit of 500 and a lifespan of 2 give a rate of 250. The limit is passed as both initial and
  // maximum capacity, so the pool starts at full size.
  setup(texture, maxNumParticles_ / lifespan_, maxNumParticles_, maxNumParticles_,
        blendFactorSource_, blendFactorDestination_);
}

// Only fills fields. Calling it again on a finished system changes neither the emission rate nor
// the capacity; updateEmissionRate brings the rate in line afterwards.
void PexParticleSystem::parseConfig(const XML& config) {
  emitterXVariance_ = number(config, "sourcePositionVariance", "x");
  emitterYVariance_ = number(config, "sourcePositionVariance", "y");
  gravityX_ = number(config, "gravity", "x");
  gravityY_ = number(config, "gravity", "y");
  emitterType_ = integer(config, "emitterType");
  maxNumParticles_ = integer(config, "maxParticles");
  // The lower bound keeps the emission rate's divisor away from 0. A missing element still yields
  // not-a-number, which then carries into the rate.
  lifespan_ = atLeast(number(config, "particleLifeSpan"), 0.01);
  lifespanVariance_ = number(config, "particleLifespanVariance");
  startSize_ = number(config, "startParticleSize");
  startSizeVariance_ = number(config, "startParticleSizeVariance");
  endSize_ = number(config, "finishParticleSize");
  // XML names are case-sensitive, so the capital F has to match the document's spelling.
  endSizeVariance_ = number(config, "FinishParticleSizeVariance");
  emitAngle_ = degrees(config, "angle");
  emitAngleVariance_ = degrees(config, "angleVariance");
  startRotation_ = degrees(config, "rotationStart");
  startRotationVariance_ = degrees(config, "rotationStartVariance");
  endRotation_ = degrees(config, "rotationEnd");
  endRotationVariance_ = degrees(config, "rotationEndVariance");
  speed_ = number(config, "speed");
  speedVariance_ = number(config, "speedVariance");
  radialAcceleration_ = number(config, "radialAcceleration");
  radialAccelerationVariance_ = number(config, "radialAccelVariance");
  tangentialAcceleration_ = number(config, "tangentialAcceleration");
  tangentialAccelerationVariance_ = number(config, "tangentialAccelVariance");
  maxRadius_ = number(config, "maxRadius");
  maxRadiusVariance_ = number(config, "maxRadiusVariance");
  minRadius_ = number(config, "minRadius");
  rotatePerSecond_ = degrees(config, "rotatePerSecond");
  rotatePerSecondVariance_ = degrees(config, "rotatePerSecondVariance");
  // Each call makes a new colour object, so the four colours can be edited independently.
  startColor_ = color(config, "startColor");
  startColorVariance_ = color(config, "startColorVariance");
  endColor_ = color(config, "finishColor");
  endColorVariance_ = color(config, "finishColorVariance");
  // The blend factors are read last, so an unsupported number raises its error after the other
  // parameters have already been replaced.
  blendFactorSource_ = blendFactor(config, "blendFuncSource");
  blendFactorDestination_ = blendFactor(config, "blendFuncDestination");
}

void PexParticleSystem::updateEmissionRate() {
  // Rate times lifespan equals the particle limit: 300 particles over 1.5 give 200, and 200 * 1.5
  // is 300 again. The lifespan variance plays no part.
  setEmissionRate(maxNumParticles_ / lifespan_);
}

void PexParticleSystem::setMaxNumParticles(int value) {
  setMaxCapacity(value);
  // Reads the limit back instead of storing the argument, so the rate below is based on the
  // capacity the base class accepted.
  maxNumParticles_ = maxCapacity();
  updateEmissionRate();
}

void PexParticleSystem::setLifespan(double value) {
  // Particles already alive keep the total time they drew at their start.
  lifespan_ = atLeast(value, 0.01);
  updateEmissionRate();
}

// The casts in initParticle and advanceParticle rely on this type; an override in a subclass must
// return a PexParticle or a class derived from it.
Ref<Particle> PexParticleSystem::createParticle() {
  return runtime::make<PexParticle>();
}

// Fills the fields of both emitter types whichever one is selected, so live particles have usable
// values if the type is switched.
void PexParticleSystem::initParticle(Particle& record) {
  auto& particle = static_cast<PexParticle&>(record);
  const double lifespan = vary(lifespan_, lifespanVariance_);
  // The rates of change below divide by the lifespan, so it has to be above 0. With lifespan 1,
  // variance 2 and a draw of 0.1 the result is 1 + 2 * -0.8 = -0.6, and the record keeps all its
  // previous values.
  if (lifespan <= 0) return;

  particle.currentTime = 0;
  particle.totalTime = lifespan;
  particle.x = vary(emitterX_, emitterXVariance_);
  particle.y = vary(emitterY_, emitterYVariance_);
  // The start point is the emitter itself without the variance. It is the centre for radial and
  // tangential acceleration, and being a copy it stays put when the emitter moves later.
  particle.startX = emitterX_;
  particle.startY = emitterY_;

  const double angle = vary(emitAngle_, emitAngleVariance_);
  const double speed = vary(speed_, speedVariance_);
  // Splits the speed along the angle: speed 100 at a quarter turn gives a velocity of about (0,
  // 100).
  particle.velocityX = speed * std::cos(angle);
  particle.velocityY = speed * std::sin(angle);

  particle.emitRadius = vary(maxRadius_, maxRadiusVariance_);
  // The shrink rate uses the maximum radius without its variance. With 100 over a lifespan of 2 it
  // is 50, so a particle starting at radius 120 ends near 20, not at the centre.
  particle.emitRadiusDelta = maxRadius_ / lifespan;
  particle.emitRotation = vary(emitAngle_, emitAngleVariance_);
  particle.emitRotationDelta = vary(rotatePerSecond_, rotatePerSecondVariance_);
  particle.radialAcceleration = vary(radialAcceleration_, radialAccelerationVariance_);
  particle.tangentialAcceleration = vary(tangentialAcceleration_, tangentialAccelerationVariance_);

  // The floor of 0.1 applies to both ends, so a large variance cannot give a zero or negative
  // size.
  const double startSize = atLeast(vary(startSize_, startSizeVariance_), 0.1);
  const double endSize = atLeast(vary(endSize_, endSizeVariance_), 0.1);
  const double width = texture()->width();
  // Sizes are lengths and become scales through the texture width. For width 32, growing from 16
  // to 64 over a lifespan of 2 starts at 0.5 and adds 0.75 per unit of time, ending at 2.
  particle.scale = startSize / width;
  particle.scaleDelta = ((endSize - startSize) / lifespan) / width;

  const Channels start = withVariance(*startColor_, *startColorVariance_);
  const Channels end = withVariance(*endColor_, *endColorVariance_);
  Channels delta;
  // Both ends are drawn once and the path between them is linear: alpha from 1 to 0 over a
  // lifespan of 2 changes by -0.5 per unit of time.
  for (size_t i = 0; i < delta.size(); ++i) delta[i] = (end[i] - start[i]) / lifespan;
  setChannels(*particle.colorArgb, start);
  setChannels(*particle.colorArgbDelta, delta);

  const double startRotation = vary(startRotation_, startRotationVariance_);
  const double endRotation = vary(endRotation_, endRotationVariance_);
  particle.rotation = startRotation;
  particle.rotationDelta = (endRotation - startRotation) / lifespan;
}

void PexParticleSystem::advanceParticle(Particle& record, double passedTime) {
  auto& particle = static_cast<PexParticle&>(record);
  // Never beyond the lifetime.
  const double t = runtime::jsMin(passedTime, particle.totalTime - particle.currentTime);
  // With 0.03 left and a step of 0.1, t is 0.03, so size, rotation and colour stop at their end
  // values instead of overshooting.
  particle.currentTime += t;

  if (emitterType_ == EMITTER_TYPE_RADIAL) {
    particle.emitRotation += particle.emitRotationDelta * t;
    particle.emitRadius -= particle.emitRadiusDelta * t;
    // The position is computed afresh from the current emitter, so radial particles follow it when
    // it moves. The subtraction puts angle 0 on the low-x side: emitter 200 and radius 50 give x
    // 150.
    particle.x = emitterX_ - std::cos(particle.emitRotation) * particle.emitRadius;
    particle.y = emitterY_ - std::sin(particle.emitRotation) * particle.emitRadius;
    // Ends the life early by using up the remaining time; the scale, rotation and colour updates
    // below still run for this step.
    if (particle.emitRadius < minRadius_) particle.currentTime = particle.totalTime;
  } else {
    const double dx = particle.x - particle.startX;
    const double dy = particle.y - particle.startY;
    // A particle still on its start point has distance 0; the floor avoids 0 / 0 and leaves the
    // direction at (0, 0), so gravity alone acts on it.
    const double distance = atLeast(std::sqrt(dx * dx + dy * dy), 0.01);
    const double radialX = dx / distance;
    const double radialY = dy / distance;
    // The tangential direction is the radial one turned a quarter, (-radialY, radialX). For a
    // particle at direction (1, 0), radial acceleration changes velocityX and tangential
    // acceleration changes velocityY.
    particle.velocityX += t * (gravityX_ + radialX * particle.radialAcceleration -
                               radialY * particle.tangentialAcceleration);
    particle.velocityY += t * (gravityY_ + radialY * particle.radialAcceleration +
                               radialX * particle.tangentialAcceleration);
    // The velocity was updated first, so the move already includes this step's acceleration: from
    // rest with gravity 100 and t 0.1, velocity becomes 10 and the position moves by 1.
    particle.x += particle.velocityX * t;
    particle.y += particle.velocityY * t;
  }

  particle.scale += particle.scaleDelta * t;
  particle.rotation += particle.rotationDelta * t;

  ColorArgb& color = *particle.colorArgb;
  const ColorArgb& delta = *particle.colorArgbDelta;
  color.red += delta.red * t;
  color.green += delta.green * t;
  color.blue += delta.blue * t;
  color.alpha += delta.alpha * t;
  // The channels above are the running state. Color and alpha of the base record are copies
  // refreshed on each advance, so a value written to them elsewhere is overwritten.
  particle.color = color.toRgb();
  particle.alpha = color.alpha;
}

}  // namespace engine::extensions
