/*
 * Stacks a dirty and a clean picture of the same spot and cross-fades from one to the other when
 * cleaned.
 */
#include "clinic/patient/Gall.h"

#include "clinic/patient/Pictures.h"
#include "tween/BasicTween.h"

namespace clinic::patient {

using tween::BasicTween;

RUNTIME_DEFINE_CLASS(Gall, "clinic.patient::Gall",
                     c.base<engine::display::Sprite>().variable("isClear", &Gall::isClear))

Gall::Gall(const std::string& image) {
  image_gall = Pictures::centred(image);
  addChild(image_gall.get());
  image_gallw = Pictures::centred(image + "w");
  addChild(image_gallw.get());
  image_gallw->setAlpha(0);
}

void Gall::clear() {
  // Set as the fades begin, so Galls::foam no longer counts the spot as hit while its dirt is
  // still fading.
  isClear = true;
  BasicTween::to(image_gall, 1, runtime::vars({{"alpha", 0}}));
  BasicTween::to(image_gallw, 0.3, runtime::vars({{"alpha", 1}}));
}

void Gall::dispose() {
  BasicTween::killTweensOf(image_gall);
  BasicTween::killTweensOf(image_gallw);
  Sprite::dispose();
}

}  // namespace clinic::patient
