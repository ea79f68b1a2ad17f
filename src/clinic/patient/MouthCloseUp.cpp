/*
 * Stacks the lips under a masked container whose contents are centred on this sprite's origin.
 */
#include "clinic/patient/MouthCloseUp.h"

#include "clinic/patient/Pictures.h"
#include "clinic/shell/Setup.h"
#include "engine/extensions/PixelMaskDisplayObject.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(MouthCloseUp, "clinic.patient::MouthCloseUp",
                     c.base<engine::display::Sprite>())

MouthCloseUp::MouthCloseUp() {
  lips = Pictures::image("mouth_lips");
  lips->setPivotX(lips->width() / 2);
  // A larger pivot moves the lips up, so 5 lifts them and -3.5 lowers them against the inside.
  lips->setPivotY(lips->height() / 2 + (shell::Setup::values().isAfro ? 5 : -3.5));
  addChild(lips.get());
  mouth = runtime::make<engine::display::Sprite>();
  auto masked = runtime::make<engine::extensions::PixelMaskDisplayObject>();
  maske = Pictures::image("mouth_inside");
  masked->setMask(maske.get());
  masked->addChild(mouth.get());
  addChild(masked.get());
  // The two offsets cancel out: with a mask 200 wide, mouth sits at 100 inside a container at
  // -100, so its origin lands on 0.
  mouth->setX(maske->width() / 2);
  mouth->setY(maske->height() / 2);
  masked->setX(-maske->width() / 2);
  masked->setY(-maske->height() / 2);
  inside = Pictures::centred("mouth_inside");
  mouth->addChild(inside.get());
}

}  // namespace clinic::patient
