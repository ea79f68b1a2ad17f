#pragma once

#include "engine/extensions/PexParticleSystem.h"

namespace clinic::scene {

// The particle effects a visit shares, built from the compiled-in particle documents: each is
// built once per visit on first request, every caller gets the same effect, and `dispose`
// releases them when the patient scene goes.
class Particles {
 public:
  using Effect = runtime::Ref<engine::extensions::PexParticleSystem>;

  Particles() = delete;

  static constexpr const char* MouthParticleConfig = "eatingParticle_pex";
  static constexpr const char* TableParticleConfig = "tableParticle_pex";
  static constexpr const char* FinishParticleConfig = "finishParticle_pex";
  static constexpr const char* SeawaterParticleConfig = "seawaterParticle_pex";

  static Effect createTableParticle();
  static Effect createFinishParticle();
  static Effect createSeawaterParticle();
  // There is no cream effect: always empty.
  static Effect createCreamParticle();
  static void dispose();

 private:
  struct Slots {
    Effect tableParticle, microbesParticle, seawaterParticle, inhalatorParticle, noseParticle,
        sneezeParticle, finishParticle, creamParticle;
  };
  static Slots& slots();
  static Effect build(const char* config, const char* texture);
};

}  // namespace clinic::scene
