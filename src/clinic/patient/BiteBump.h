#pragma once

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"
#include "platform/geom/Point.h"

namespace clinic::patient {

// A bee sting in the skin: a swelling with the sting sticking out. The sting is pulled out along
// its own axis with a finger; afterwards the cream shrinks the swelling step by step. Both ends
// report to the honey table.
class BiteBump : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  BiteBump();
  // A new bump on `holder` at a placement of its placer's table (rotation in radians), listed on
  // the honey table, where the cream rule and the table's checks find it.
  static runtime::Ref<BiteBump> addTo(engine::display::Sprite& holder, double x, double y,
                                      double rotation, double scale);

  virtual void createActions();
  virtual void onTouch(engine::events::TouchEvent* event);
  virtual void createSplinter();
  // One cream step; only a bump whose sting is out shrinks.
  virtual void clear();
  // Also stops the sting's and the swelling's tweens.
  void dispose() override;

  bool removed = false;
  bool cleared = false;
  runtime::Ref<engine::display::Sprite> splinter;
  runtime::Ref<platform::geom::Point> localPos;
  runtime::Ref<engine::display::Image> wound;
  runtime::Ref<engine::display::Image> bump_over;
  double moveState = 0;
  double maxPull = 10;

 private:
  void pull(const platform::geom::Point& location);
  void comeLoose();
  void release();
};

}  // namespace clinic::patient
