#include "clinic/patient/Body.h"

#include "clinic/shell/Game.h"
#include "engine/display/Image.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(Body, "clinic.patient::Body", c.base<engine::display::Sprite>())

Body::Body() {
  auto picture =
      runtime::make<engine::display::Image>(shell::Game::assets()->getTexture("body_dressed"));
  picture->setPivotX(picture->width() / 2);
  addChild(picture.get());
}

}  // namespace clinic::patient
