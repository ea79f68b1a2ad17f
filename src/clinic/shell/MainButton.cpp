/*
 * Shows the picture registered for an id at half its texture size, times an optional factor, and
 * passes its touches to PressFeedback. setImage must run before a touch can arrive, since it
 * creates the image and attaches the listener.
 */
#include "clinic/shell/MainButton.h"

#include "clinic/shell/Game.h"
#include "clinic/shell/PressFeedback.h"

namespace clinic::shell {

RUNTIME_DEFINE_CLASS(MainButton, "clinic.shell::MainButton", c.base<engine::display::Sprite>())

namespace {

struct Picture {
  const char* id;
  const char* texture;
  double scaled;  // 0: unchanged
};
constexpr Picture kPictures[] = {
    {"splinters", "block1", 0}, {"honey", "block2", 0},       {"mushroom", "block3", 0},
    {"dentist", "block4", 0},   {"rentgen", "block5", 0},     {"cold", "block6", 0},
    {"boy", "folder_boy", 0.9}, {"girl", "folder_girl", 0.9}, {"afro", "folder_afro", 0.9},
};

}  // namespace

void MainButton::setImage(const std::string& id) {
  std::string texture = "block_def";
  for (const Picture& p : kPictures) {
    if (id != p.id) continue;
    texture = p.texture;
    // An entry with 0 leaves the factor as the caller set it.
    if (p.scaled != 0) scaled = p.scaled;
  }
  img = runtime::make<engine::display::Image>(Game::assets()->getTexture(texture));
  img->addEventListener(engine::events::TouchEvent::TOUCH,
                        runtime::method(this, &MainButton::onTouch));
  img->setPivotX(img->width() / 2);
  img->setPivotY(img->height() / 2);
  img->setScaleX(scaled * 0.5);
  img->setScaleY(scaled * 0.5);
  addChild(img.get());
}

void MainButton::onTouch(engine::events::TouchEvent* e) {
  // The second value is the resting scale from setImage: a factor of 0.9 gives 0.405 and 0.45.
  PressFeedback::onTouch(*e, *img, *this, scaled * 0.45, scaled * 0.5);
}

}  // namespace clinic::shell
