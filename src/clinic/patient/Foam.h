#pragma once

#include "engine/display/DisplayObjectContainer.h"
#include "platform/geom/Point.h"
#include "tools/display/ParticleSystem.h"

namespace clinic::patient {

// The foam the disinfectant spray leaves where its tip is over a part of the patient.
class Foam {
 public:
  Foam() = delete;

  // A foam emitter on the default juggler, not started.
  static runtime::Ref<tools::display::ParticleSystem> create();
  // Over the part (`onPart`): the foam moves to `point`, runs and shows on top of `holder`;
  // otherwise it stops. Returns `onPart`.
  static bool spray(tools::display::ParticleSystem& prt,
                    engine::display::DisplayObjectContainer& holder,
                    const platform::geom::Point& point, bool onPart);
  // Takes the emitter off the juggler.
  static void release(tools::display::ParticleSystem* prt);
};

}  // namespace clinic::patient
