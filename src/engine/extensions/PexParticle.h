#pragma once

#include <limits>

#include "engine/extensions/ColorArgb.h"
#include "engine/extensions/Particle.h"

namespace engine::extensions {

// The particle record of a `PexParticleSystem`. The two colours are made once and reused, so
// initialising and advancing a particle allocates nothing.
class PexParticle : public Particle {
  RUNTIME_CLASS
 public:
  static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

  runtime::Ref<ColorArgb> colorArgb = runtime::make<ColorArgb>();
  runtime::Ref<ColorArgb> colorArgbDelta = runtime::make<ColorArgb>();
  double startX = NaN;
  double startY = NaN;
  double velocityX = NaN;
  double velocityY = NaN;
  double radialAcceleration = NaN;
  double tangentialAcceleration = NaN;
  double emitRadius = NaN;
  double emitRadiusDelta = NaN;
  double emitRotation = NaN;
  double emitRotationDelta = NaN;
  double rotationDelta = NaN;
  double scaleDelta = NaN;
};

}  // namespace engine::extensions
