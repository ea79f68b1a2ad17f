/*
 * The completion of doctorBox drives the hand-out, and each tool then handles its own drag. The
 * throwAway flag set at construction picks both the grip in startDrag() and the ending in
 * stopDrag(): back home or into the bin.
 */
#include "TestTable.h"

#include "clinic/items/ItemsType.h"
#include "clinic/shell/Game.h"
#include "engine/display/Image.h"
#include "tools/utils/Time.h"

namespace testkit {

using clinic::items::ItemsType;
using platform::geom::Point;

TestTool::TestTool(std::string toolType, const std::string& texture, bool throwAway)
    : throwAway(throwAway) {
  type = std::move(toolType);
  dragSprite = runtime::make<engine::display::Sprite>();
  auto picture =
      runtime::make<engine::display::Image>(clinic::shell::Game::assets()->getTexture(texture));
  // Half the size as pivot centres the picture on the sprite's origin: a 100 × 60 texture gets
  // (50, 30).
  picture->setPivotX(picture->width() / 2);
  picture->setPivotY(picture->height() / 2);
  dragSprite->addChild(picture.get());
  addChild(dragSprite.get());
}

void TestTool::startDrag(const Point& touchPoint) {
  Grab grab;
  grab.sound = throwAway ? "BIntas_paemimas" : "Termometras_paemimas";
  grab.tipX = throwAway ? 4.0 : 134.0;
  grab.tipY = throwAway ? -30.0 : 98.0;
  grab.untouchable = true;
  pickUp(touchPoint, grab);
}

void TestTool::stopDrag() {
  if (!throwAway) return putBack(0.2, [] { return true; });
  auto* bin = table->bin.get();
  removeDrag();
  bin->putInside(this);
}

void TestTable::create() {
  // Listening starts before the delayed showBox(), so the completion can't be missed; addOnce
  // keeps a later one from handing out again.
  doctorBox->onComplete->addOnce(runtime::method(this, &TestTable::handOut));
  tools::utils::Time::delay(runtime::fn([this] { showBox(); }), 0.5);
}

void TestTable::handOut() {
  ++handOuts;
  thermometer = runtime::make<TestTool>(ItemsType::THERMOMETER, "thermometer/new_thermo", false);
  napkin = runtime::make<TestTool>(ItemsType::NAPKIN, "napkin/napkin", true);
  // Rows follow the order of the loop's list: the thermometer's home is (-40, -100), the napkin's
  // (50, -100).
  const double homes[][2] = {{-40, -100}, {50, -100}};
  int i = 0;
  for (auto* tool : {thermometer.get(), napkin.get()}) {
    tool->setScaleX(items_scale);
    tool->setScaleY(items_scale);
    addChild(tool);
    setupDragItem(tool, runtime::make<Point>(homes[i][0], homes[i][1]));
    ++i;
  }
}

}  // namespace testkit
