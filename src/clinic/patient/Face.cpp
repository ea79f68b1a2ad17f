#include "clinic/patient/Face.h"

#include "clinic/shell/Game.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(Face, "clinic.patient::Face", c.base<engine::display::Sprite>())

Face::Face() : eyeCover(runtime::make<EyeCovers>()), eyeCover2(runtime::make<EyeCovers>()) {
  auto head = runtime::make<engine::display::Image>(shell::Game::assets()->getTexture("face2"));
  head->setPivotX(head->width() / 2);
  head->setPivotY(head->height() / 2);
  addChild(head.get());
  addChild(eyeCover.get());
  addChild(eyeCover2.get());
}

void Face::newEmotion(const std::string& label, bool, double, const runtime::Value&) {
  emotion = label;
}

}  // namespace clinic::patient
