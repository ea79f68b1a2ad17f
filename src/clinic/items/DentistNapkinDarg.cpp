/*
 * Runs a napkin whose graphic is opaque while held and transparent at home. startDrag records the
 * grab point and sets the marker to the working tip; pusti later shakes the graphic about that
 * same point. stopDrag fades the graphic before moving it, so the jump home is not seen.
 */
#include "clinic/items/DentistNapkinDarg.h"

#include "clinic/items/ItemsType.h"
#include "clinic/items/NapkinDarg.h"
#include "clinic/shell/Game.h"
#include "tools/display/EImage.h"
#include "tween/BasicTween.h"

namespace clinic::items {

using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(DentistNapkinDarg, "clinic.items::DentistNapkinDarg", c.base<DragItem>())

DentistNapkinDarg::DentistNapkinDarg() {
  type = ItemsType::DENTIST_NAPKIN;
  makeGraphics();
}

void DentistNapkinDarg::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  dragSprite->addChild(runtime::make<tools::display::EImage>(
                           shell::Game::assets()->getTexture("dentistnapkin/dentistnapkin"))
                           .get());
  addChild(dragSprite.get());
  dragSprite->setPivotX(dragSprite->width() * 0.5);
  dragSprite->setPivotY(dragSprite->height() * 0.5);
  // Picked up by its own transparent picture, which still takes touches.
  dragSprite->setAlpha(0);
  marker = runtime::make<tools::display::Marker>(0, 0);
}

void DentistNapkinDarg::startDrag(const platform::geom::Point& p) {
  // Kept for pusti: the pick-up uses no x offset, so the shiver's centre is where the graphic
  // rests in the hand.
  touchPoint = runtime::make<platform::geom::Point>(p.x, p.y);
  Grab grab;
  grab.duration = 0.2;
  grab.tipX = 4;
  grab.tipY = -30;
  grab.untouchable = true;
  pickUp(p, grab);
  // Must follow pickUp, which creates the new hitPoint. A grab at (10, 20) gives a tip of (14,
  // -10).
  marker->setX(hitPoint->x);
  marker->setY(hitPoint->y);
}

void DentistNapkinDarg::stopDrag() {
  BasicTween::killTweensOf(dragSprite);
  BasicTween::to(dragSprite, 0.2, vars({{"alpha", 0}, {"onComplete", runtime::fn([this] {
                                                         // Home stays transparent: the box shows
                                                         // the napkin.
                                                         placeHome(0.5);
                                                         // Has to come after placeHome, which makes the
                                                         // graphic opaque. Touches are back on by then, so
                                                         // the unseen napkin can be taken again.
                                                         dragSprite->setAlpha(0);
                                                       })}}));
}

void DentistNapkinDarg::pusti() {
  NapkinDarg::shiver(dragSprite, touchPoint);
}

}  // namespace clinic::items
