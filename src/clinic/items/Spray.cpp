/*
 * Provides the building blocks and the pressed and released states for spray bottles. A subclass
 * must fill dragSprite, spray and bottle in its makeGraphics, since the other methods use them
 * without checking for null. The flag started makes startUsig and stopUsig act only on a change,
 * so repeated calls do not restart the fade or reload the texture.
 */
#include "clinic/items/Spray.h"

#include <utility>

#include "clinic/shell/Game.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"

namespace clinic::items {

using engine::display::Image;
using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(Spray, "clinic.items::Spray", c.base<DragItem>())

namespace {

runtime::Ref<engine::textures::Texture> texture(const std::string& name) {
  return shell::Game::assets()->getTexture(name);
}

}  // namespace

Spray::Spray(std::string released, std::string pressed)
    : released(std::move(released)), pressed(std::move(pressed)) {}

runtime::Ref<Image> Spray::makeCloud() const {
  auto cloud = runtime::make<Image>(texture("seawater/spray"));
  cloud->setPivotX(cloud->width() / 2);
  return cloud;
}

runtime::Ref<Image> Spray::makeBottle(double foot) const {
  auto image = runtime::make<Image>(texture(released));
  image->setPivotX(image->width() / 2);
  image->setPivotY(image->height() * foot);
  image->setScaleX(0.9);
  image->setScaleY(0.9);
  return image;
}

void Spray::popIn() {
  // The sprite must exist by now. The Back easing carries the scale a little past 1 before it
  // settles.
  dragSprite->setScaleX(0.2);
  dragSprite->setScaleY(0.2);
  BasicTween::to(dragSprite, 0.4,
                 vars({{"scaleX", 1}, {"scaleY", 1}, {"ease", tween::easing::Back::easeOut()}}));
}

void Spray::startUsig() {
  if (started) return;
  started = true;
  BasicTween::to(spray, 0.1, vars({{"alpha", 1}}));
  bottle->setTexture(texture(pressed));
}

void Spray::stopUsig() {
  if (!started) return;
  started = false;
  spray->setAlpha(0);
  bottle->setTexture(texture(released));
}

void Spray::backHome() {
  // Leaves the bottle small; the subclass's release tween then grows it to full size.
  placeHome(0.2);
  spray->setAlpha(0);
}

}  // namespace clinic::items
