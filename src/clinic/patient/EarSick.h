#pragma once

#include <limits>
#include <string>
#include <vector>

#include "clinic/items/CottonDrag.h"
#include "clinic/patient/Mushroom2.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"
#include "tools/display/HitArea.h"
#include "tween/TweenTimeline.h"

namespace clinic::patient {

// A swollen, red ear close-up of the ear case: bandage, three mushrooms, wax, the cotton
// target `hit`, the drop target `dropsHit` and the pipette hint.
class EarSick : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  struct MushroomPlace {
    double x, y, rotation, scale;
  };

  explicit EarSick(const std::string& side);
  // A face's sick ear; the null-reference error when it is none.
  static EarSick& of(const runtime::Ref<engine::display::DisplayObject>& ear);

  virtual void onBandageRemove();
  // One drop on the ear; the fourth heals it.
  virtual void healredness();
  virtual void showSiluet();
  virtual void hideSiluet();
  virtual void stopHealing();
  virtual void showWhite() {}
  // Takes a cotton stick into the ear; the stick then cleans it and waits to be pulled out.
  virtual void putCottonInside(items::DragItem* tool);
  // One wipe of the wax.
  virtual void clear();
  // The stick's facing end cleans the ear (once per end).
  virtual void useStic();
  // The stick in the ear answers the finger.
  virtual void initCotton();
  // Pulling the stick out of the ear.
  virtual void onTouch(engine::events::TouchEvent* e);

  bool rednessOn = true;
  int redInt = 0;
  bool isSiluetOn = false;
  bool isClear = false;
  bool empty = true;
  int dirtLevel = 100;
  runtime::Ref<runtime::Function> functionOnCompleteNose;
  runtime::Ref<engine::display::Image> image_red;
  runtime::Ref<engine::display::Image> image_h;
  std::vector<runtime::Ref<Mushroom2>> mushrooms;
  runtime::Ref<engine::display::Image> image_top;
  runtime::Ref<engine::display::Image> wax_bottom;
  std::vector<MushroomPlace> mushroomArr;
  runtime::Ref<engine::display::Image> pipepeSiluet;
  runtime::Ref<tools::display::HitArea> hit;
  std::string side;
  runtime::Ref<tools::display::HitArea> dropsHit;
  double maxPull = 10;
  double wax_alpha = 0.7;
  runtime::Ref<items::DragItem> dragItem;
  runtime::Ref<items::CottonDrag> stick;
  runtime::Ref<platform::geom::Point> localPos;
  double moveState = 0;
  // The stick's scaleX when it was put inside.
  double scale = std::numeric_limits<double>::quiet_NaN();

 private:
  void addMushrooms();
  void addBandage();
  void stickInside();
  void pullStick(const platform::geom::Point& p);
  void stickOut();
  void releaseStick();
  // The stick's end that sits in the ear canal.
  engine::display::Sprite& innerHead() const;
  runtime::Ref<tween::TweenTimeline> stickTimeline_;
};

}  // namespace clinic::patient
