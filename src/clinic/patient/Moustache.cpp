/*
 * Wiping goes through clear, which lowers the alpha by 0.04 a step until it drops below 0.4, from
 * 1 after about fifteen steps.
 */
#include "clinic/patient/Moustache.h"

#include "clinic/patient/Pictures.h"
#include "clinic/scene/Scene.h"
#include "clinic/table/HoneyTable.h"
#include "tween/BasicTween.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(Moustache, "clinic.patient::Moustache", c.base<engine::display::Sprite>())

Moustache::Moustache() {
  img = Pictures::image("medaus_usai");
  addChild(img.get());
}

void Moustache::clear() {
  if (cleared) return;
  img->setAlpha(img->alpha() - 0.04);
  if (img->alpha() < 0.4) {
    // Set before the table's check, so the check already finds this moustache cleared.
    cleared = true;
    tween::BasicTween::to(img, 0.3, runtime::vars({{"alpha", 0}}));
    scene::Scene::honeyTable->check();
  }
}

void Moustache::dispose() {
  tween::BasicTween::killTweensOf(img);
  Sprite::dispose();
}

}  // namespace clinic::patient
