#include "core/Files.h"
#include "core/Module.h"
#include "particles/ParticleDocument.h"

// The particle documents the game compiles in, written to <build>/app/embedded/<key>.pex.
namespace assetgen::particles {

namespace {

// Sparkles bursting up from the table (the suitcase and the honey tube).
ParticleDocument eating() {
  ParticleDocument d;
  d.texture = "tableparticleTexture";
  d.maxParticles = 50;
  d.lifespan = 0.8;
  d.lifespanVariance = 0.3;
  d.startSize = 20;
  d.startSizeVariance = 6;
  d.finishSize = 5;
  d.finishSizeVariance = 2;
  d.angle = 270;
  d.angleVariance = 60;
  d.speed = 120;
  d.speedVariance = 40;
  d.gravityY = 120;
  d.rotationStartVariance = 180;
  d.rotationEnd = 180;
  d.rotationEndVariance = 180;
  d.startColor = {1.0, 0.85, 0.3, 1};
  d.startColorVariance = {0.1, 0.3, 0.4, 0};
  d.finishColor = {1.0, 0.5, 0.8, 0};
  d.finishColorVariance = {0.1, 0.3, 0.2, 0};
  return d;
}

// Nothing shows it; a quiet copy of the table burst keeps the key valid.
ParticleDocument table() {
  ParticleDocument d = eating();
  d.maxParticles = 30;
  d.startColor = {0.6, 0.9, 1.0, 1};
  return d;
}

// Stars fountaining up over the finale and tumbling down.
ParticleDocument finish() {
  ParticleDocument d;
  d.texture = "finishParticleTexture";
  d.maxParticles = 60;
  d.sourceVarianceX = 180;
  d.sourceVarianceY = 40;
  d.lifespan = 2.2;
  d.lifespanVariance = 0.5;
  d.startSize = 30;
  d.startSizeVariance = 10;
  d.finishSize = 14;
  d.finishSizeVariance = 6;
  d.angle = 270;
  d.angleVariance = 50;
  d.speed = 180;
  d.speedVariance = 60;
  d.gravityY = 150;
  d.rotationStartVariance = 180;
  d.rotationEnd = 360;
  d.rotationEndVariance = 180;
  d.startColor = {1.0, 0.85, 0.35, 1};
  d.startColorVariance = {0.0, 0.15, 0.6, 0};
  d.finishColor = {1.0, 1.0, 1.0, 0};
  return d;
}

// A fine mist shooting up out of the nozzle and spreading; the sneeze turns it round.
ParticleDocument seawater() {
  ParticleDocument d;
  d.texture = "creamTexture";
  d.maxParticles = 30;
  d.lifespan = 0.15;
  d.lifespanVariance = 0.1;
  d.startSize = 7;
  d.startSizeVariance = 3;
  d.finishSize = 24;
  d.finishSizeVariance = 6;
  d.angle = 270;
  d.angleVariance = 14;
  d.speed = 250;
  d.speedVariance = 30;
  d.startColor = {1, 1, 1, 0.8};
  d.finishColor = {1, 1, 1, 0};
  d.blendSource = 1;
  d.blendDestination = 772;
  return d;
}

}  // namespace

}  // namespace assetgen::particles

int main(int argc, char** argv) {
  using namespace assetgen::particles;
  return assetgen::runModule(argc, argv, [](const assetgen::ModuleContext& context) {
    const auto embedded = context.outDir.parent_path() / "embedded";
    assetgen::writeFile(embedded, "eatingParticle.pex", eating().toXml());
    assetgen::writeFile(embedded, "tableParticle.pex", table().toXml());
    assetgen::writeFile(embedded, "finishParticle.pex", finish().toXml());
    assetgen::writeFile(embedded, "seawaterParticle.pex", seawater().toXml());
  });
}
