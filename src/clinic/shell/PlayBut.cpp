/*
 * Shows the "playbut" picture at half size and hands its touches to PressFeedback with the scales
 * 0.45 and 0.5.
 */
#include "clinic/shell/PlayBut.h"

#include "clinic/shell/Game.h"
#include "clinic/shell/PressFeedback.h"

namespace clinic::shell {

RUNTIME_DEFINE_CLASS(PlayBut, "clinic.shell::PlayBut", c.base<engine::display::Sprite>())

PlayBut::PlayBut() {
  img = runtime::make<engine::display::Image>(Game::assets()->getTexture("playbut"));
  // The pivot is in texture units, so at half scale it lies 60 units from the picture's left and
  // top edges.
  img->setPivotX(120);
  img->setPivotY(120);
  img->setScaleX(0.5);
  img->setScaleY(0.5);
  addChild(img.get());
  img->addEventListener(engine::events::TouchEvent::TOUCH,
                        runtime::method(this, &PlayBut::onTouch));
}

void PlayBut::onTouch(engine::events::TouchEvent* e) {
  PressFeedback::onTouch(*e, *img, *this, 0.45, 0.5);
}

}  // namespace clinic::shell
