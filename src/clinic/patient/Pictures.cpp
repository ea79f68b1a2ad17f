/*
 * Builds images and frame clips from the game's asset store, which must therefore be set up before
 * a picture is asked for.
 */
#include "clinic/patient/Pictures.h"

#include "clinic/shell/Game.h"

namespace clinic::patient {

using engine::display::Image;
using engine::display::MovieClip;
using runtime::Ref;

Ref<Image> Pictures::image(const std::string& texture) {
  return runtime::make<Image>(shell::Game::assets()->getTexture(texture));
}

// The pivot is read before scaling, so it is half the unscaled size: a 40 by 20 picture gets the
// pivot (20, 10) whatever `scale` is.
Ref<Image> Pictures::centred(const std::string& texture, double scale) {
  auto picture = image(texture);
  picture->setPivotX(picture->width() / 2);
  picture->setPivotY(picture->height() / 2);
  Pictures::scale(*picture, scale);
  return picture;
}

Ref<MovieClip> Pictures::clip(const std::string& prefix, double fps) {
  return runtime::make<MovieClip>(shell::Game::assets()->getTextures(prefix), fps);
}

void Pictures::scale(engine::display::DisplayObject& target, double value) {
  target.setScaleX(value);
  target.setScaleY(value);
}

}  // namespace clinic::patient
