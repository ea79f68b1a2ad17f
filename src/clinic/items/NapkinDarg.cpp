#include "clinic/items/NapkinDarg.h"

#include "clinic/items/ItemsType.h"
#include "clinic/shell/Game.h"
#include "clinic/table/Table.h"
#include "runtime/core/Trace.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/TweenTimeline.h"

namespace clinic::items {

using engine::display::Image;
using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(NapkinDarg, "clinic.items::NapkinDarg", c.base<DragItem>())

NapkinDarg::NapkinDarg() {
  type = ItemsType::NAPKIN;
  makeGraphics();
}

void NapkinDarg::makeGraphics() {
  dragSprite = runtime::make<engine::display::Sprite>();
  dragSprite->addChild(
      runtime::make<Image>(shell::Game::assets()->getTexture("napkin/napkin")).get());
  addChild(dragSprite.get());
  dragSprite->setPivotX(dragSprite->width() * 0.5);
  dragSprite->setPivotY(dragSprite->height() * 0.5);
  dragSprite->setAlpha(0);
  // A wide transparent grab area over the box; transparent pictures still take touches.
  auto grab = runtime::make<Image>(shell::Game::assets()->getTexture("kvd"));
  grab->setX(-100.31);
  grab->setY(-85);
  grab->setScaleX(11.89);
  grab->setScaleY(9);
  grab->setAlpha(0);
  addChild(grab.get());
}

void NapkinDarg::startDrag(const platform::geom::Point& p) {
  touchPoint = runtime::make<platform::geom::Point>(p.x, p.y);
  Grab grab;
  grab.sound = "BIntas_paemimas";
  grab.duration = 0.2;
  grab.tipX = 4;
  grab.tipY = -30;
  grab.untouchable = true;
  pickUp(p, grab);
}

void NapkinDarg::stopDrag() {
  BasicTween::killTweensOf(dragSprite);
  // The free-play tray's napkin has no table and no bin; the tray fades it itself.
  if (table) table->bin->putInside(this);
}

void NapkinDarg::shiver(const runtime::Ref<engine::display::Sprite>& sprite,
                        const runtime::Ref<platform::geom::Point>& touchPoint) {
  auto line = runtime::make<tween::TweenTimeline>();
  const double x = touchPoint ? touchPoint->x : 0;
  for (double offset : {-3, 3, -3, 3, -3, 3, -3, 0}) {
    line->append(BasicTween::to(sprite, 0.03, vars({{"x", x + offset}})));
  }
  runtime::trace("pp");
}

void NapkinDarg::pusti() {
  shiver(dragSprite, touchPoint);
  // The bin's lid opens whether or not the napkin has been let go by then; the free-play tray's
  // napkin has no bin.
  if (!table) return;
  tools::utils::Time::delay(runtime::fn([bin = table->bin] { bin->prepare(); }), 0.5);
}

}  // namespace clinic::items
