#pragma once

#include <string>
#include <vector>

#include "clinic/patient/Mushroom2.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "tools/display/HitArea.h"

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

  virtual void onBandageRemove();
  // One drop on the ear; the fourth heals it.
  virtual void healredness();
  virtual void showSiluet();
  virtual void hideSiluet();
  virtual void stopHealing();
  virtual void showWhite() {}
  // One wipe of the wax.
  virtual void clear();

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

 private:
  void addMushrooms();
  void addBandage();
};

}  // namespace clinic::patient
