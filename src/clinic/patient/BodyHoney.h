#pragma once

#include "clinic/patient/BiteBump.h"
#include "clinic/patient/Body.h"
#include "clinic/patient/HandZoom.h"
#include "platform/display/BitmapData.h"
#include "tools/display/ParticleSystem.h"

namespace clinic::patient {

// The patient's body in the bee-sting case: the dressed body holding out its hand, with two bite
// bumps; the healed body fades in at the end of the visit.
class BodyHoney : public Body {
  RUNTIME_CLASS
 public:
  static constexpr const char* FINAL = "Final";

  BodyHoney() = default;

  void finalbody() override;
  void create() override;
  virtual void crateSplinters();
  // Stops the foam, which no rule of the case starts.
  virtual void stop();
  // Also stops the healing fades and takes the foam off the juggler.
  void dispose() override;

  runtime::Ref<engine::display::Image> final_body;
  runtime::Ref<BiteBump> bump;
  // The hand close-up, set by the patient; it fades out with the healing.
  runtime::Ref<HandZoom> handZoom;
  bool allCleared = true;
  // A foam emitter over the bumps, ready but idle.
  runtime::Ref<tools::display::ParticleSystem> prt;
  // The body's pixel mask; nothing in the case tests against it.
  runtime::Ref<platform::display::BitmapData> bdata;
};

}  // namespace clinic::patient
