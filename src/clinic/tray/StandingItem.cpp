/*
 * Shares the press and drag steps of upright items. A subclass's makeGraphics has to set
 * startSprite, shadow and dragItem first, with the sprite resting at y 60.
 */
#include "clinic/tray/StandingItem.h"

#include "tween/BasicTween.h"

namespace clinic::tray {

RUNTIME_DEFINE_CLASS(StandingItem, "clinic.tray::StandingItem", c.base<TableItem>())

void StandingItem::touchBegin() {
  dragItem->used = false;
  scale(*dragItem, 0.7);
  lift(startSprite, 20, 1.4);
  fade(shadow, 0);
}

void StandingItem::touchEnd() {
  lift(startSprite, 60, 1);
  fade(shadow, 1);
}

void StandingItem::setupDragItem() {
  dragItem->setRotation(0);
  showTool();
}

void StandingItem::startDragState() {
  startSprite->setVisible(false);
  showParticle(0, 0);
}

void StandingItem::stopDragState() {
  // A leftover press tween would fight the reset below, so both are ended before the sprite
  // regrows.
  tween::BasicTween::killTweensOf(startSprite);
  tween::BasicTween::killTweensOf(shadow);
  startSprite->setVisible(true);
  startSprite->setY(60);
  scale(*startSprite, 0.1);
  grow(startSprite, 1, 0.3);
  fade(shadow, 1, 0.2);
}

}  // namespace clinic::tray
