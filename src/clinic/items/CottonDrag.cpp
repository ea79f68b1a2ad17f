/*
 * Builds a stick with a head at each end, each carrying a hidden wax picture, and changes its look
 * as it is used. useStick clears one end's flag and fades in that end's wax; movetozero shows the
 * stick straight at the origin and reshapes its touch area.
 */
#include "clinic/items/CottonDrag.h"

#include "clinic/items/ItemsType.h"
#include "clinic/patient/Pictures.h"
#include "tween/BasicTween.h"

namespace clinic::items {

using engine::display::Image;
using engine::display::Sprite;
using runtime::Ref;
using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(CottonDrag, "clinic.items::CottonDrag", c.base<Cotton>())

CottonDrag::CottonDrag() : Cotton("") {
  type = ItemsType::COTTON;
  makeGraphics();
}

// Hands the wax picture back through `wax` so that useStick can fade it in later. A mirror of −1
// flips both pictures, which lets the same art serve the right end.
Ref<Sprite> CottonDrag::makeHead(double x, double mirror, Ref<Image>& wax) {
  auto head = runtime::make<Sprite>();
  auto cotton = patient::Pictures::centred("cotton/cotton_stick_head");
  cotton->setScaleX(mirror);
  wax = patient::Pictures::centred("cotton/ear_wax");
  wax->setY(-0.5);
  wax->setScaleY(1.05);
  wax->setScaleX(mirror);
  wax->setAlpha(0);
  head->addChild(cotton.get());
  head->addChild(wax.get());
  head->setX(x);
  return head;
}

void CottonDrag::makeGraphics() {
  marker = runtime::make<tools::display::Marker>(0, 0);
  dragSprite = runtime::make<Sprite>();
  head_left = makeHead(-45, 1, vax_left);
  head_right = makeHead(45, -1, vax_right);
  auto stick = patient::Pictures::centred("cotton/cotton_stick");
  stick->setScaleX(0.85);
  dragSprite->addChild(head_left.get());
  dragSprite->addChild(head_right.get());
  // Added last, so the stick is drawn over both heads.
  dragSprite->addChild(stick.get());
  dragSprite->setAlpha(0);
  addChild(dragSprite.get());
  addTouchArea(6.5, 13, -50, -70);
}

void CottonDrag::useStick(const std::string& side) {
  const bool left = side == "left";
  (left ? clear_l : clear_r) = false;
  BasicTween::to(left ? vax_left : vax_right, 0.3, vars({{"alpha", 1}}));
}

void CottonDrag::movetozero() {
  BasicTween::to(dragSprite, 0.5, vars({{"alpha", 1}, {"x", 0}, {"y", 0}, {"rotation", 0}}));
  // The area turns from tall to wide, from 6.5 by 13 at (−50, −70) to 12 by 6 at (−100, −45), to
  // suit the stick lying level.
  tc->setScaleY(6);
  tc->setScaleX(12);
  tc->setY(-45);
  tc->setX(-100);
}

}  // namespace clinic::items
