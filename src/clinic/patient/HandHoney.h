#pragma once

#include <vector>

#include "clinic/patient/BiteBump.h"
#include "clinic/patient/HandZoom.h"
#include "clinic/patient/HoneyPot.h"
#include "clinic/patient/Sirse.h"

namespace clinic::patient {

// The zoomed hand of the bee-sting case: four bite bumps, a honey pot over them and a bee on the
// pot. Picking the pot up sends the bee away.
class HandHoney : public HandZoom {
  RUNTIME_CLASS
 public:
  HandHoney();

  void create() override {}
  void stop() override {}
  // A pixel test against the hand's mask; every point inside its rectangle counts.
  bool hit(const platform::geom::Point& point) override;
  // The honey hand rests further right and follows the gaze a quarter as far.
  void followGaze(const platform::geom::Point& local) override;
  virtual void letOutSirses();
  virtual void createSirses();
  virtual void drawFoam(const platform::geom::Point&) {}
  // Also releases the mask's pixels and lets the developer drag aid forget the bees.
  void dispose() override;

  runtime::Ref<BiteBump> bump;
  std::vector<runtime::Ref<Sirse>> sirsesMcs;
  bool allCleared = false;
};

}  // namespace clinic::patient
