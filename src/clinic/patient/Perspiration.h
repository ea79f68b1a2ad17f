#pragma once

#include <vector>

#include "clinic/patient/PerspirationDrop.h"
#include "engine/display/Sprite.h"

namespace clinic::patient {

// Sweat on a feverish face: six drops that start out of step.
class Perspiration : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  Perspiration();

  void start();
  // Stops at once and again 3.1 s later, for drops whose start was still pending.
  void stop();
  void stop_();

  std::vector<runtime::Ref<PerspirationDrop>> drops;
  bool _started = false;
};

}  // namespace clinic::patient
