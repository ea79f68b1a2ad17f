#pragma once

#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Point.h"

namespace clinic::patient {

// The close-up of the patient's hand beside the patient. The patient adds `addX` and `addY` to
// its rest place as the gaze moves; `create` builds the case's content once construction has
// finished, so a subclass's own `create` runs instead.
class HandZoom : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  HandZoom() = default;
  void initObject() override;

  virtual void create() {}
  virtual void stop() {}
  // `point` in the close-up's coordinates.
  virtual bool hit(const platform::geom::Point& point) = 0;

  double addY() const { return _addY; }
  void setAddY(double value) { _addY = value; }

  double _addY = 0;
  double addX = 0;
  runtime::Ref<engine::display::Image> image;
  runtime::Ref<platform::display::BitmapData> bdata;
};

}  // namespace clinic::patient
