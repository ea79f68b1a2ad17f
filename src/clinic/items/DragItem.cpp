/*
 * Supplies the shared movements of the tools: pickUp animates the graphic to the finger, while
 * putBack fades it and may bring it home through arriveHome and placeHome. They move dragSprite
 * inside the tool, and placeHome also moves the tool itself. All need dragSprite to exist, so
 * makeGraphics must have run first. Loops started through startLoop are remembered by name until
 * stopLoop or dispose.
 */
#include "clinic/items/DragItem.h"

#include <utility>

#include "clinic/table/Table.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/TouchUtil.h"
#include "tween/BasicTween.h"

namespace clinic::items {

using platform::geom::Point;

RUNTIME_DEFINE_CLASS(DragItem, "clinic.items::DragItem", c.base<engine::display::Sprite>())

DragItem::DragItem() : dragOfset(runtime::make<Point>(0, 0)) {
  hitPoint = runtime::make<Point>(0, 0);
}

DragItem::~DragItem() = default;

void DragItem::startDrag(const Point&) {}

void DragItem::pickUp(const Point& touchPoint, const Grab& grab) {
  if (!grab.sound.empty()) tools::utils::SoundManager::playSound(grab.sound, 1.0);
  // A put-back still running would otherwise go on fading the graphic and fire its onComplete
  // while the tool is held.
  tween::BasicTween::killTweensOf(dragSprite);
  if (grab.startScaleRotation) {
    dragSprite->setScaleX(grab.startScaleRotation->first);
    dragSprite->setScaleY(grab.startScaleRotation->first);
    dragSprite->setRotation(grab.startScaleRotation->second);
  }
  // With a grab at (10, 20), dx -50 and dy -75, the graphic goes to (-40, -55).
  auto to = runtime::vars({{"x", touchPoint.x + grab.dx},
                           {"y", touchPoint.y + grab.dy},
                           {"scaleX", grab.scale},
                           {"scaleY", grab.scale},
                           {"alpha", 1}});
  // Without a rotation in the grab, the graphic keeps the angle it has.
  if (grab.rotation) to->setProperty("rotation", *grab.rotation);
  tween::BasicTween::to(dragSprite, grab.duration, to);
  // Set at once, not when the tween ends, so callers can read the tip right after pickUp.
  hitPoint = runtime::make<Point>(touchPoint.x + grab.tipX, touchPoint.y + grab.tipY);
  if (grab.untouchable) setTouchable(false);
}

void DragItem::putBack(double fade, const std::function<bool()>& wanted, double homeRotation,
                       const runtime::Ref<runtime::Object>& ease) {
  tween::BasicTween::killTweensOf(dragSprite);
  tween::BasicTween::to(dragSprite, fade,
                        runtime::vars({{"alpha", 0}, {"onComplete", runtime::fn([=, this] {
                                                        // Asked after the fade, not at the drop, so the
                                                        // answer reflects the tool's state at that moment.
                                                        // The callback holds copies of wanted and ease,
                                                        // since it outlives this call.
                                                        if (wanted())
                                                          arriveHome(homeRotation, ease);
                                                      })}}));
}

void DragItem::placeHome(double scale, double x, double y, double rotation) {
  dragSprite->setAlpha(1);
  // A tool without a home stays where it is; its graphic is still reset.
  if (_defaultPosition) {
    setX(_defaultPosition->x);
    setY(_defaultPosition->y);
  }
  dragSprite->setX(x);
  dragSprite->setY(y);
  dragSprite->setRotation(rotation);
  dragSprite->setScaleX(scale);
  dragSprite->setScaleY(scale);
  setTouchable(true);
}

void DragItem::arriveHome(double homeRotation, const runtime::Ref<runtime::Object>& ease) {
  // The graphic starts at a fifth of its size and grows to full size in 0.3 s.
  placeHome(0.2, 0, 0, homeRotation);
  tools::utils::SoundManager::playSound(itemSound, 1.0);
  auto grow = runtime::vars({{"scaleX", 1}, {"scaleY", 1}});
  if (ease) grow->setProperty("ease", ease);
  tween::BasicTween::to(dragSprite, 0.3, grow);
}

void DragItem::startLoop(const std::string& name, double level) {
  loops_.insert(name);
  tools::utils::SoundManager::startLoop(name, level, "sound");
}

void DragItem::stopLoop(const std::string& name) {
  loops_.erase(name);
  tools::utils::SoundManager::stopLoop(name);
}

void DragItem::removeDrag() {
  if (table) table->stopDragItem(this);
}

void DragItem::dispose() {
  // The set is emptied before the loop runs, so a second dispose finds no names to stop.
  for (const std::string& loop : std::exchange(loops_, {})) {
    tools::utils::SoundManager::stopLoop(loop);
  }
  if (dragSprite) tween::BasicTween::killTweensOf(dragSprite);
  onStartDrag.reset();
  onStopDrag.reset();
  onMoveDrag.reset();
  table.reset();
  // The tap registry is class-wide: a registration left behind would keep the tool alive.
  tools::utils::TouchUtil::removeTap(*this);
  Sprite::dispose();
}

}  // namespace clinic::items
