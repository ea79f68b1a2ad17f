/*
 * Gives tray items their shared behaviour: a plain press look, tool ownership, and small helpers
 * for pictures, tweens, pivots and sounds. A subclass builds its pictures in makeGraphics and
 * passes its tool to adopt, which links the two both ways; dispose undoes that link.
 */
#include "clinic/tray/TableItem.h"

#include "clinic/scene/Particles.h"
#include "clinic/shell/Game.h"
#include "runtime/core/Error.h"
#include "runtime/core/Trace.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tween/BasicTween.h"

namespace clinic::tray {

using runtime::Ref;
using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(TableItem, "clinic.items::TableItem",
                     c.base<engine::display::Sprite>().implements<ITableItem>())

TableItem::TableItem() = default;

void TableItem::showParticle(double, double) {
  // Fetched at every burst: the visit's end disposes the shared sparkle and the next call builds
  // a new one.
  tp = scene::Particles::createTableParticle();
  // The sparkle joins the item's own parent, so the item's x and y can be used for it directly.
  if (!tp->parent() && parent()) parent()->addChild(tp.get());
  tp->setX(x());
  tp->setY(y());
  tp->setEmitterX(0);
  tp->setEmitterY(0);
  tp->start();
  // The callback holds its own reference to the sparkle, so it still works if the item is disposed
  // or tp replaced before the delay ends.
  tools::utils::Time::delay(runtime::fn([sparkle = tp] { sparkle->stop(); }), 0.05);
}

void TableItem::touchBegin() {
  tween(Target(this), 0.2, vars({{"scaleX", 0.7}, {"scaleY", 0.7}, {"y", -20}}));
}

void TableItem::touchEnd() {
  tween(Target(this), 0.2, vars({{"scaleX", 0.5}, {"scaleY", 0.5}, {"y", 0}}));
}

void TableItem::setupDragItem() {
  if (!dragItem) runtime::throwNullReference();
  dragItem->setX(x());
  dragItem->setY(y());
  dragItem->setAlpha(1);
}

void TableItem::dispose() {
  BasicTween::killTweensOf(Ref<TableItem>(this));
  // The local reference keeps the tool alive once dragItem is cleared. The link back to this item
  // is cut before the tool is disposed, so the tool cannot reach a half-disposed item.
  if (Ref<items::DragItem> tool = dragItem) {
    dragItem.reset();
    tool->tableItem = nullptr;
    BasicTween::killTweensOf(tool);
    tool->dispose();
  }
  tp.reset();
  Sprite::dispose();
}

Ref<engine::display::Image> TableItem::picture(const std::string& texture, double x, double y) {
  auto image = runtime::make<engine::display::Image>(shell::Game::assets()->getTexture(texture));
  image->setX(x);
  image->setY(y);
  return image;
}

void TableItem::tween(const Target& target, double duration, const Vars& to) {
  BasicTween::to(target, duration, to);
}

void TableItem::lift(const Target& target, double y, double toScale, double duration) {
  tween(target, duration, vars({{"y", y}, {"scaleX", toScale}, {"scaleY", toScale}}));
}

void TableItem::grow(const Target& target, double toScale, double duration) {
  tween(target, duration, vars({{"scaleX", toScale}, {"scaleY", toScale}}));
}

void TableItem::fade(const Target& target, double alpha, double duration) {
  tween(target, duration, vars({{"alpha", alpha}}));
}

void TableItem::scale(engine::display::DisplayObject& object, double value) {
  object.setScaleX(value);
  object.setScaleY(value);
}

void TableItem::pivot(engine::display::DisplayObject& object, double fx, double fy) {
  object.setPivotX(fx * object.width());
  object.setPivotY(fy * object.height());
}

void TableItem::pressSound(const std::string& name) {
  try {
    tools::utils::SoundManager::playSound(name, 1, 0, false);
  } catch (const runtime::Exception& e) {
    const runtime::Error* error = e.error();
    // Only error 100 is reduced to a warning; other errors, and exceptions that carry no Error, go
    // on to the caller.
    if (!error || error->errorID() != 100) throw;
    runtime::trace("## Warning:", error->message());
  }
}

void TableItem::adopt(const Ref<items::DragItem>& tool, std::optional<double> toolScale,
                      std::optional<std::pair<double, double>> offset) {
  dragItem = tool;
  // The tool takes the home the item has at this call; giving the item another Point later does
  // not reach the tool.
  tool->defPosition = defPosition;
  tool->tableItem = this;
  // Without a value, the tool keeps the scale or offset it already has.
  if (toolScale) scale(*tool, *toolScale);
  if (offset) tool->dragOfset = runtime::make<platform::geom::Point>(offset->first, offset->second);
}

}  // namespace clinic::tray
