/*
 * Shows a lens picture as a draggable tool and can tear down a masked view attached to it. The
 * constructor only sets the type and the centring, so the lens has no picture until makeGraphics
 * is called.
 */
#include "clinic/items/ZoomDrag.h"

#include "clinic/items/ItemsType.h"
#include "clinic/shell/Game.h"
#include "engine/display/Image.h"

namespace clinic::items {

RUNTIME_DEFINE_CLASS(ZoomDrag, "clinic.items.zoom::ZoomDrag", c.base<DragItem>())

ZoomDrag::ZoomDrag() {
  type = ItemsType::ZOOM;
  centerOnTouch = true;
}

void ZoomDrag::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  dragSprite->addChild(
      runtime::make<engine::display::Image>(shell::Game::assets()->getTexture("zoom/lens")).get());
  // The size comes from the child, so the pivot can only be set after the picture is added.
  dragSprite->setPivotX(dragSprite->width() * 0.5);
  dragSprite->setPivotY(dragSprite->height() * 0.5);
  dragSprite->setScaleX(0.7);
  dragSprite->setScaleY(0.7);
  addChild(dragSprite.get());
  setTouchable(false);
}

void ZoomDrag::disposeMask() {
  if (maskedDisplayObject && maskedDisplayObject->parent() == this) {
    removeChild(maskedDisplayObject.get());
  }
  // The parts have different types, so they are cast to their common base to share one loop. Null
  // parts are skipped, which lets this run when no view was made.
  for (engine::display::DisplayObject* part :
       {static_cast<engine::display::DisplayObject*>(maskedDisplayObject.get()),
        static_cast<engine::display::DisplayObject*>(image.get()),
        static_cast<engine::display::DisplayObject*>(mask.get())}) {
    if (part) part->dispose();
  }
}

}  // namespace clinic::items
