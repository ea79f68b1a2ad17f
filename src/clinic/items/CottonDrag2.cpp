#include "clinic/items/CottonDrag2.h"

#include "clinic/items/ItemsType.h"
#include "clinic/patient/Pictures.h"
#include "clinic/shell/Game.h"
#include "clinic/table/Table.h"
#include "tween/BasicTween.h"

namespace clinic::items {

using engine::display::Image;
using platform::geom::Point;

RUNTIME_DEFINE_CLASS(CottonDrag2, "clinic.items::CottonDrag2", c.base<DragItem>())

CottonDrag2::CottonDrag2() {
  centerOnTouch = false;
  type = ItemsType::COTTON2;
  makeGraphics();
}

void CottonDrag2::makeGraphics() {
  marker = runtime::make<tools::display::Marker>(0, 0);
  dragSprite = runtime::make<engine::display::Sprite>();
  auto pad = patient::Pictures::centred("vatele", 0.6);
  stic_dirt = patient::Pictures::centred("vatele_dirty", 0.6);
  stic_dirt->setAlpha(0);
  dragSprite->addChild(pad.get());
  dragSprite->addChild(stic_dirt.get());
  dragSprite->setAlpha(0);
  addChild(dragSprite.get());
  tc = runtime::make<Image>(shell::Game::assets()->getTexture("kvd"));
  tc->setScaleX(13);
  tc->setScaleY(13);
  tc->setX(-100);
  tc->setY(-60);
  tc->setAlpha(0);
  addChild(tc.get());
}

void CottonDrag2::startDrag(const Point& grab) {
  pickUp(grab, {.sound = "Dezute_paemimas",
                .startScaleRotation = std::pair{0.5, 1.57},
                .dy = -40,
                .scale = 1.3,
                .rotation = 0,
                .duration = 0.2,
                .tipY = -40,
                .untouchable = true});
  marker->setX(hitPoint->x);
  marker->setY(hitPoint->y);
}

void CottonDrag2::stopDrag() {
  tween::BasicTween::killTweensOf(dragSprite);
}

bool CottonDrag2::addDirt() {
  if (!ready) return false;
  stic_dirt->setAlpha(stic_dirt->alpha() + 0.02);
  if (stic_dirt->alpha() >= 1) {
    ready = false;
    if (table) table->bin->prepare();
  }
  return true;
}

}  // namespace clinic::items
