#pragma once

#include <string>

namespace assetgen::particles {

// Every value of a particle document; the game reads each element, so none may be missing.
// Angles in degrees, colours 0..1, blend factors as GL numbers.
struct ParticleDocument {
  struct Color {
    double red = 1, green = 1, blue = 1, alpha = 1;
  };

  std::string texture;
  int emitterType = 0;  // 0 gravity, 1 radial
  int maxParticles = 50;
  double sourceVarianceX = 0, sourceVarianceY = 0;
  double gravityX = 0, gravityY = 0;
  double lifespan = 1, lifespanVariance = 0;
  double startSize = 20, startSizeVariance = 0, finishSize = 5, finishSizeVariance = 0;
  double angle = 270, angleVariance = 0;
  double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
  double speed = 100, speedVariance = 0;
  double radialAcceleration = 0, radialAccelVariance = 0;
  double tangentialAcceleration = 0, tangentialAccelVariance = 0;
  double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0;
  double rotatePerSecond = 0, rotatePerSecondVariance = 0;
  Color startColor, startColorVariance{0, 0, 0, 0}, finishColor, finishColorVariance{0, 0, 0, 0};
  int blendSource = 1, blendDestination = 771;

  std::string toXml() const;
};

}  // namespace assetgen::particles
