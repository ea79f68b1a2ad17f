#include "clinic/items/NapkinDarg.h"

#include "clinic/items/ItemsType.h"
#include "clinic/shell/Game.h"
#include "clinic/table/Table.h"
#include "runtime/core/Trace.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"
#include "tween/TweenTimeline.h"

namespace clinic::items {

using platform::geom::Point;
using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(NapkinDarg, "clinic.items::NapkinDarg", c.base<DragItem>())

NapkinDarg::NapkinDarg() {
  type = ItemsType::NAPKIN;
  makeGraphics();
}

void NapkinDarg::makeGraphics() {
  auto& assets = *shell::Game::assets();
  dragSprite = runtime::make<engine::display::Sprite>();
  dragSprite->addChild(
      runtime::make<engine::display::Image>(assets.getTexture("napkin/napkin")).get());
  addChild(dragSprite.get());
  dragSprite->setPivotX(dragSprite->width() * 0.5);
  dragSprite->setPivotY(dragSprite->height() * 0.5);
  dragSprite->setAlpha(0);
  auto grab = runtime::make<engine::display::Image>(assets.getTexture("kvd"));
  addChild(grab.get());
  grab->setX(-100.31);
  grab->setY(-85);
  grab->setScaleX(11.89);
  grab->setScaleY(9);
  grab->setAlpha(0);
  marker = runtime::make<tools::display::Marker>();
}

void NapkinDarg::startDrag(const Point& point) {
  tools::utils::SoundManager::playSound("BIntas_paemimas", 1);
  touchPoint = runtime::make<Point>(point.x, point.y);
  Grab grab;
  grab.duration = 0.2;
  grab.tipX = 4;
  grab.tipY = -30;
  grab.untouchable = true;
  pickUp(point, grab);
  marker->setX(hitPoint->x);
  marker->setY(hitPoint->y);
}

void NapkinDarg::stopDrag() {
  BasicTween::killTweensOf(dragSprite);
  table->bin->putInside(this);
}

void NapkinDarg::pusti() {
  auto shake = runtime::make<tween::TweenTimeline>();
  for (double dx : {-3, 3, -3, 3, -3, 3, -3, 0}) {
    shake->append(BasicTween::to(dragSprite, 0.03, vars({{"x", touchPoint->x + dx}})));
  }
  runtime::trace("pp");
  tools::utils::Time::delay(runtime::method(this, &NapkinDarg::prepareBin), 0.5);
}

// The napkin may already be in the bin, and disposed, by then.
void NapkinDarg::prepareBin() {
  if (table) table->bin->prepare();
}

}  // namespace clinic::items
