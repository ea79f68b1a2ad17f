#pragma once

#include <vector>

#include "clinic/patient/Bacila.h"
#include "clinic/patient/MouthCloseUp.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "platform/geom/Point.h"
#include "tools/display/ParticleSystem.h"

namespace clinic::patient {

// The close-up of the wide open throat in the cold case: lips, the inside of the mouth cut to
// its shape, and fifteen bacteria wandering over it until the spray kills them.
class ColdMouth : public MouthCloseUp {
  RUNTIME_CLASS
 public:
  static constexpr int kBacteria = 15;

  ColdMouth();

  // Each death is counted here; the last one sets `allKilled`.
  void checkBacilas();
  void open();
  void close();
  // `point` in the close-up's space: within 180 of its centre the mist starts there.
  bool hit(const platform::geom::Point& point);
  void stop();
  void dispose() override;

  bool allKilled = false;
  std::vector<runtime::Ref<Bacila>> bacilas;
  runtime::Ref<engine::display::Sprite> bacilasHolder;
  runtime::Ref<tools::display::ParticleSystem> prt;

 private:
  int living() const;
};

}  // namespace clinic::patient
