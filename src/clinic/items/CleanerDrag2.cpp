/*
 * Builds a tool from a single brush picture and supplies its pick-up values and sounds, leaving
 * release and the way home to Cleaner.
 */
#include "clinic/items/CleanerDrag2.h"

#include "clinic/items/ItemsType.h"
#include "clinic/patient/Pictures.h"

namespace clinic::items {

RUNTIME_DEFINE_CLASS(CleanerDrag2, "clinic.items::CleanerDrag2", c.base<Cleaner>())

CleanerDrag2::CleanerDrag2() {
  type = ItemsType::CLEANER2;
  makeGraphics();
  itemSound = "Sepetelis_stalas";
}

void CleanerDrag2::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  addChild(dragSprite.get());
  auto brush = patient::Pictures::image("cleaner/brush");
  dragSprite->addChild(brush.get());
  dragSprite->setPivotX(brush->width() / 2);
  // Dividing by 1.2 puts the pivot about 83% of the way down, so the brush turns about a point
  // near its lower end: a height of 120 gives 100.
  dragSprite->setPivotY(brush->height() / 1.2);
}

void CleanerDrag2::startDrag(const platform::geom::Point& grab) {
  Grab g;
  g.sound = "Sepetelis_paemimas";
  g.rotation = -2.2;
  g.dx = -20;
  g.dy = -20;
  g.tipX = -150;
  g.tipY = -115;
  pickUp(grab, g);
}

}  // namespace clinic::items
