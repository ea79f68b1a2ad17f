/*
 * Lays a dirty picture over a clean pad and makes it more opaque with each addDirt call, until the
 * pad is used up and announced to the table's bin.
 */
#include "clinic/items/CottonDrag2.h"

#include "clinic/items/ItemsType.h"
#include "clinic/patient/Pictures.h"
#include "clinic/table/Table.h"

namespace clinic::items {

RUNTIME_DEFINE_CLASS(CottonDrag2, "clinic.items::CottonDrag2", c.base<Cotton>())

CottonDrag2::CottonDrag2() : Cotton("Dezute_paemimas") {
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
  addTouchArea(13, 13, -100, -60);
}

bool CottonDrag2::addDirt() {
  if (!ready) return false;
  // Starting from 0, steps of 0.02 take about fifty calls to reach 1.
  stic_dirt->setAlpha(stic_dirt->alpha() + 0.02);
  if (stic_dirt->alpha() >= 1) {
    // Clearing ready makes later calls return early, so the bin, which counts announcements, does
    // not hear of the same pad twice.
    ready = false;
    if (table) table->bin->prepare();
  }
  return true;
}

}  // namespace clinic::items
