/*
 * Shows one bandage picture whose texture changes with its use: a roll at rest, and a cast chosen
 * by the isAfro setting while held. stopDrag brings the roll back home, while gotoZero just eases
 * the graphic to its origin and leaves the texture alone.
 */
#include "clinic/items/GypsDrag.h"

#include "clinic/items/ItemsType.h"
#include "clinic/patient/Pictures.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Setup.h"
#include "tween/BasicTween.h"
#include "tween/easing/Back.h"

namespace clinic::items {

using runtime::vars;

RUNTIME_DEFINE_CLASS(GypsDrag, "clinic.items::GypsDrag", c.base<DragItem>())

GypsDrag::GypsDrag() {
  type = ItemsType::GYPS;
  makeGraphics();
  itemSound = "BIntas_stalas";
}

void GypsDrag::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  addChild(dragSprite.get());
  bandage = patient::Pictures::image("bandage_gyps");
  bandage->setPivotX(87);
  bandage->setPivotY(46);
  dragSprite->addChild(bandage.get());
}

void GypsDrag::showTexture(const char* name) {
  bandage->setTexture(shell::Game::assets()->getTexture(name));
}

void GypsDrag::startDrag(const platform::geom::Point& grab) {
  Grab pose;
  pose.sound = "BIntas_paemimas";
  if (shell::Setup::values().isAfro) {
    // Here the tip is not at the graphic's own position: a grab at (0, 0) puts the graphic at (-5,
    // -85) and the tip at (-5, -20).
    pose.dx = pose.tipX = -5;
    pose.dy = -85;
    pose.tipY = -20;
    pose.scale = 0.8;
    pickUp(grab, pose);
    showTexture("broken_leg_bintas_e");
  } else {
    pose.dx = pose.tipX = -50;
    pose.dy = pose.tipY = -75;
    pickUp(grab, pose);
    showTexture("gyps");
  }
}

void GypsDrag::stopDrag() {
  putBack(
      0.3,
      [this] {
        // Runs once the fade is over, so the cast turns back into a roll while invisible.
        // Returning true sends it home every time.
        showTexture("bandage_gyps");
        return true;
      },
      0, tween::easing::Back::easeOut());
}

void GypsDrag::gotoZero() {
  tween::BasicTween::to(dragSprite, 0.3,
                        vars({{"scaleX", 1}, {"scaleY", 1}, {"x", 0}, {"y", 0}, {"alpha", 1}}));
}

}  // namespace clinic::items
