/*
 * Two images share one sprite, laid out so that the sprite is positioned and turned by the
 * picture's middle.
 */
#include "clinic/patient/BrokenBone.h"

#include "clinic/patient/Pictures.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(BrokenBone, "clinic.patient::BrokenBone", c.base<engine::display::Sprite>())

BrokenBone::BrokenBone(const std::string& texture) {
  auto picture = Pictures::image(texture);
  picture->setPivotX(picture->width() / 2);
  picture->setPivotY(picture->height() / 2);
  addChild(picture.get());
  auto pad = Pictures::image("kvd");
  addChild(pad.get());
  // A 100 by 60 picture has its pivot at 50, 30, so the pad spans -65 to 65 and -40 to 40.
  pad->setX(-15 - picture->pivotX());
  pad->setY(-10 - picture->pivotY());
  pad->setWidth(picture->width() + 30);
  pad->setHeight(picture->height() + 20);
  pad->setAlpha(0);
}

}  // namespace clinic::patient
