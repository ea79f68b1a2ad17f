#pragma once

#include <vector>

#include "clinic/patient/Body.h"
#include "clinic/patient/Galls.h"
#include "clinic/patient/HandZoom.h"
#include "engine/display/Image.h"
#include "platform/display/BitmapData.h"
#include "tools/display/HitArea.h"
#include "tools/display/ParticleSystem.h"

namespace clinic::patient {

// The body of the splinters case: dressed torso and arms, two dirt spots with a leaf on each,
// two places for plasters, the foam of the spray and the tummy that laughs when sprayed.
class BodySplinters : public Body {
  RUNTIME_CLASS
 public:
  static constexpr const char* FINAL = "Final";

  BodySplinters() = default;
  void initObject() override;
  // Also frees the mask and takes the foam off the juggler.
  void dispose() override;

  // The stuck plasters and every dirt spot of the case fade out.
  void finalbody() override;
  void create() override;
  // `point` in the body's coordinates: over the mask the foam shows there and cleans.
  bool hit(const platform::geom::Point& point) override;
  virtual void stop();
  virtual void crateSplinters();
  virtual void drawFoam(const platform::geom::Point& point);

  runtime::Ref<platform::display::BitmapData> bdata;
  runtime::Ref<tools::display::ParticleSystem> prt;
  std::vector<Galls::Record> gallArr;
  bool allCleared = true;
  runtime::Ref<engine::display::Image> handjfl;
  runtime::Ref<engine::display::Image> handjfl2;
  runtime::Ref<engine::display::Image> handjfl3;
  runtime::Ref<tools::display::HitArea> stomacArea;
  runtime::Ref<HandZoom> handZoom;

 private:
  runtime::Ref<engine::display::Image> arm(const char* texture, double x, double y, double rotation,
                                           double scaleX);
};

}  // namespace clinic::patient
