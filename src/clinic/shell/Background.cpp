/*
 * Places one picture with its pivot at its centre and, on a repeating timer that runs from
 * construction until dispose, moves it sideways by the gyroscope's reading.
 */
#include "clinic/shell/Background.h"

#include "clinic/shell/Game.h"
#include "platform/app/Timeouts.h"

namespace clinic::shell {

RUNTIME_DEFINE_CLASS(Background, "clinic.shell::Background", c.base<engine::display::Sprite>())

Background::Background() {
  back = runtime::make<engine::display::Image>(Game::assets()->getTexture("background3"));
  back->setPivotX(back->width() / 2);
  back->setPivotY(back->height() / 2);
  back->setScaleX(54.0 / 65.0);
  back->setScaleY(54.0 / 65.0);
  addChild(back.get());
  interval_ = platform::app::setInterval(runtime::method(this, &Background::updateKvd), 30);
}

void Background::updateKvd() {
  // Without a gyroscope the picture keeps its last x.
  if (Game::gyroscope()) back->setX(Game::gyroscope()->xx);
}

// Zeroing the handle makes a second dispose skip clearInterval.
void Background::dispose() {
  if (interval_) platform::app::clearInterval(std::exchange(interval_, 0));
  Sprite::dispose();
}

}  // namespace clinic::shell
